/*
 * Tests a body against one exact filter info through ZKParamOneObjectCollector, and destroys the
 * entity that owns a body. The two calls are separate, so the caller decides whether a penetrating
 * body is removed.
 */
#include "physics/havok/ZKPhysicsCollisionUtilities.h"

#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physics/havok/ZKParamOneObjectCollector.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"

bool ZKPhysicsCollisionUtilities::bodyPenetration(hkpRigidBody* body, eZKCollisionLayer layer)
{
    if (isDisabled() || body == nullptr || body->getWorld() == nullptr)
    {
        return false;
    }
    hkpWorld const& world = *body->getWorld();
    ZKParamOneObjectCollector collector(static_cast<unsigned int>(layer));
    world.getClosestPoints(body->getCollidable(), *world.getCollisionInput(), collector);
    // Distances are negative in overlap: -0.15 counts as embedded, -0.05 does not, and no hit
    // gives false.
    return collector.hasHit() && collector.getHitContact().getDistance() < -kPenetrationDepth;
}

void ZKPhysicsCollisionUtilities::removeExistingEmbeddedObject(hkpRigidBody* body, IZKEntityMgr& entities)
{
    if (isDisabled() || body == nullptr)
    {
        return;
    }
    if (IZKEntity const* const entity = entities.getEntityByGUID(ZKHavokUtil::ownerGUID(*body)))
    {
        entities.destroyEntity(entity);
    }
}
