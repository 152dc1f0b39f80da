/*
 * Builds constraints as two layers: a concrete prototype holding the target, and a wrapper that
 * owns it and applies clones.
 */
#include "physics/havok/ZKHavokConstraintFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokBallAndSocketConstraint.h"
#include "physics/havok/ZKHavokConstraint.h"
#include "physics/havok/ZKHavokOnCursorConstraint.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpRigidBody.h"

ZKHavokConstraintFactory::ZKHavokConstraintFactory(IZKHavokPhysicsWorld& world)
    : mWorld(world), mActions(world.getWorld())
{
}

IZKPhysicsConstraint* ZKHavokConstraintFactory::createBallAndSocketConstraint(ZKUTransform const& target)
{
    // The ball-and-socket prototype takes the kit world by reference, so getWorld must not return
    // null here.
    return new (kAllocBucket)
        ZKHavokConstraint(new (kAllocBucket) ZKHavokBallAndSocketConstraint(*mWorld.getWorld(), target));
}

IZKPhysicsConstraint* ZKHavokConstraintFactory::createOnCursorConstraint(ZKUTransform const& target)
{
    return new (kAllocBucket)
        ZKHavokConstraint(new (kAllocBucket) ZKHavokOnCursorConstraint(mWorld, mActions, target));
}

ZKUVector3 ZKHavokConstraintFactory::centreOfMass(hkpRigidBody const& body)
{
    // The centre is stored relative to the body: a local (0, 1, 0) on an unrotated body at (10, 0,
    // 0) gives (10, 1, 0) before toEngine.
    return ZKHavokUtil::toEngine(body.getTransform().transformPoint(body.getCenterOfMassLocal()));
}
