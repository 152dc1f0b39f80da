#pragma once
#include "core/math/ZKUVector3.h"
#include "core/memory/eAllocBucket.h"
#include "physics/IZKPhysicsConstraintFactory.h"
#include "physics/havok/ZKHavokEntityActionFactory.h"

class IZKHavokPhysicsWorld;
class hkpRigidBody;

// The game's constraints over the physics world, with the entity actions the on-cursor drag uses.
// Made once by the service layer after the world, and destroyed before it.
class ZKHavokConstraintFactory final : public IZKPhysicsConstraintFactory
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(16);
    static constexpr eAllocBucket kAllocBucketClone = static_cast<eAllocBucket>(15);

    explicit ZKHavokConstraintFactory(IZKHavokPhysicsWorld& world);

    IZKPhysicsConstraint* createBallAndSocketConstraint(ZKUTransform const& target) override;
    IZKPhysicsConstraint* createOnCursorConstraint(ZKUTransform const& target) override;

    // Where the body's centre of mass lies in the world.
    static ZKUVector3 centreOfMass(hkpRigidBody const& body);

private:
    IZKHavokPhysicsWorld& mWorld;
    ZKHavokEntityActionFactory mActions;
};
