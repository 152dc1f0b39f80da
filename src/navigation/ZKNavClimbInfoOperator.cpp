/*
 * Gets a tree's climbing radius by going from the entity's physics component to its scene, then
 * scanning the scene's rigid bodies for the radius property.
 */
#include "navigation/ZKNavClimbInfoOperator.h"

#include "entity/IZKEntity.h"
#include "physkit/hkpRigidBody.h"
#include "physics/IZKGScenePhysics.h"
#include "physics/IZKPhysicsComponent.h"

bool ZKNavClimbInfoOperator::getTreeRadius(IZKEntity const& entity, float& radius)
{
    // Set first, so an entity without physics or a scene still gives -1 and false.
    radius = -1.0f;
    IZKPhysicsComponent const* const physics = IZKPhysicsComponent::of(entity);
    IZKGScenePhysics const* const scene = physics != nullptr ? physics->getScenePhysics() : nullptr;
    return scene != nullptr && getTreeRadius(*scene, radius);
}

bool ZKNavClimbInfoOperator::getTreeRadius(IZKGScenePhysics const& scene, float& radius)
{
    radius = -1.0f;
    for (unsigned int i = 0; i < scene.getRigidBodyCount(); ++i)
    {
        hkpRigidBody const* const body = scene.getRigidBody(i);
        if (body == nullptr || !body->hasProperty(kClimbingRadiusKey))
        {
            continue;
        }
        radius = body->getProperty(kClimbingRadiusKey).getReal();
        // A radius of 0 does not end the search: bodies reading 0 and then 0.4 give 0.4.
        if (radius > 0.0f)
        {
            return true;
        }
    }
    return false;
}
