#pragma once
#include "render/model/IZKMeshTransformModifierFactory.h"

class IZKUTimekeeper;

// The game's mesh transform modifiers by the kind a scene node names ("hkRolloverFunction"): 0 a
// wobbler, 1 a squisher, 2 a rotater (at the node's "hkRolloverParameter" speed when it has one);
// any other kind none.
class QXMeshTransformModifierFactory : public IZKMeshTransformModifierFactory
{
public:
    explicit QXMeshTransformModifierFactory(IZKUTimekeeper const& time) : mTime(time) {}

    IZKRMeshTransformModifier* createTransformModifier(ZKMeshTransformModificationEnum kind, float* speed) override;

private:
    IZKUTimekeeper const& mTime;
};
