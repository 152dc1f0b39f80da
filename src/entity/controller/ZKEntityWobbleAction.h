#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector3.h"
#include "logic/rules/IZKAction.h"

class ZKEntityMeshTransformModifier;

// Wobbles an entity's meshes: each run adds the amount, upward, to the entity's mesh transform
// modification, so repeated runs add up.
class ZKEntityWobbleAction final : public IZKAction
{
public:
    ZKEntityWobbleAction(ZKEntityMeshTransformModifier& modifier, ZKEntityHandle entity, float const& amount)
        : mModifier(modifier), mEntity(entity), mAmount(amount)
    {
    }

    // Nothing when the entity is gone.
    void execute() override;

private:
    ZKEntityMeshTransformModifier& mModifier;
    ZKEntityHandle mEntity;
    float mAmount;
    ZKUVector3 mDirection{0.0f, 1.0f, 0.0f};
};
