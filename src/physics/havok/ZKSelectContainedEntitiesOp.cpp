/*
 * Tests entities one by one against a container's bounds, which the constructor computes once, so
 * a container that moves later is still tested where it stood. The same getBounds serves both
 * sides: it merges the boxes of the scene's bodies and carries the result through the entity's
 * transform. If the container is gone or has no bodies, mValid stays false and operateOnEnt passes
 * over every entity.
 */
#include "physics/havok/ZKSelectContainedEntitiesOp.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKUTransform.h"
#include "entity/IZKEntity.h"
#include "physics/IZKGScenePhysics.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkAabb.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyValue.h"

#include <algorithm>
#include <utility>

ZKSelectContainedEntitiesOp::ZKSelectContainedEntitiesOp(HandleList& out, ZKEntityHandle const& container,
                                                         IZKEntityMgr const& entities)
    : mOut(out), mContainer(container), mEntities(entities)
{
    IZKEntity const* const owner = mContainer.getConst();
    mValid = owner != nullptr && getBounds(*owner, mMin, mMax);
}

bool ZKSelectContainedEntitiesOp::operateOnEnt(IZKEntity& entity)
{
    // The reading look-up: the flag is usually the entity's description's.
    if (!mValid || &std::as_const(entity)[kPortableForNewConstructionToken] == &ZKPropertyValue::getNullProperty())
    {
        return true;
    }
    ZKUVector3 min;
    ZKUVector3 max;
    // getBounds must come first, as it fills min and max. Touching edges count as inside: in a
    // container from x 0 to 10, an entity from 2 to 10 fits and one from 2 to 10.5 does not.
    if (getBounds(entity, min, max) && min.x >= mMin.x && min.z >= mMin.z && max.x <= mMax.x && max.z <= mMax.z)
    {
        mOut.emplace_back(&entity, &mEntities);
    }
    return true;
}

bool ZKSelectContainedEntitiesOp::getBounds(IZKEntity const& entity, ZKUVector3& min, ZKUVector3& max)
{
    // Starting from zero keeps the origin in the box: a single body from x 2 to 3 gives 0 to 3
    // before placement.
    min = ZKUVector3();
    max = ZKUVector3();
    IZKPhysicsComponent const* const physics = IZKPhysicsComponent::of(entity);
    IZKGScenePhysics const* const scene = physics != nullptr ? physics->getScenePhysics() : nullptr;
    unsigned int const count = scene != nullptr ? scene->getRigidBodyCount() : 0;
    bool found = false;
    for (unsigned int i = 0; i < count; ++i)
    {
        hkpRigidBody const* const body = scene->getRigidBody(i);
        // A skipped body does not set found, so a scene with only such bodies counts as having
        // none.
        if (body == nullptr || body->getShape() == nullptr)
        {
            continue;
        }
        hkAabb box;
        body->getShape()->getAabb(body->getTransform(), 0.0f, box);
        ZKUVector3 const low = ZKHavokUtil::toEngine(box.m_min);
        ZKUVector3 const high = ZKHavokUtil::toEngine(box.m_max);
        min = ZKUVector3(std::min(min.x, low.x), std::min(min.y, low.y), std::min(min.z, low.z));
        max = ZKUVector3(std::max(max.x, high.x), std::max(max.y, high.y), std::max(max.z, high.z));
        found = true;
    }
    ZKUTransform const& placed = entity.getWorldTransform();
    min = placed.transformPosition(min);
    max = placed.transformPosition(max);
    // A flat box at y 4 becomes 3 to 5. operateOnEnt does not read y, so this matters only to
    // other callers.
    if (found && FloatEqual(min.y, max.y, kEpsilon))
    {
        min.y -= 1.0f;
        max.y += 1.0f;
    }
    return found;
}
