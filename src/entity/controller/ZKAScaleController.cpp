/*
 * Passes a stored scale to the entity's physics component, then goes idle.
 */
#include "entity/controller/ZKAScaleController.h"

#include "entity/IZKEntity.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"

void ZKAScaleController::applyPhysicsScale()
{
    IZKEntity* const entity = mEntity.operator->();
    if (entity == nullptr)
    {
        return;
    }
    if (IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*entity))
    {
        physics->setScale(mScale);
    }
}

void ZKAScaleController::update()
{
    if (mPending)
    {
        applyPhysicsScale();
        // Cleared even if the entity or its physics component was absent, so there is no second
        // attempt.
        mPending = false;
    }
}
