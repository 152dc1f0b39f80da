#pragma once
#include "render/model/IZKMeshTransformModifierFactory.h"

// For models without rollover nodes: a mesh transform modifier factory that makes no modifier.
class NoMeshModifiers : public IZKMeshTransformModifierFactory
{
public:
    IZKRMeshTransformModifier* createTransformModifier(ZKMeshTransformModificationEnum, float*) override
    {
        return nullptr;
    }
};
