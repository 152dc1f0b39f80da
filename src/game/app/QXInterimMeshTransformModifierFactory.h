#pragma once
#include "render/model/IZKMeshTransformModifierFactory.h"

// Interim: stands at the game's mesh transform modifier factory's place until the game's entity
// work (game entities, controllers and build mode) builds it. It makes no modifier, so meshes
// loaded from scene files have no rollover wobble.
class QXInterimMeshTransformModifierFactory : public IZKMeshTransformModifierFactory
{
public:
    IZKRMeshTransformModifier* createTransformModifier(ZKMeshTransformModificationEnum, float*) override
    {
        return nullptr;
    }
};
