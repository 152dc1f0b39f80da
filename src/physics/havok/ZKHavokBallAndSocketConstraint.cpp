/*
 * Drags one body of an entity along by joining it to an anchor body that this code places itself.
 * The constructor makes the anchor and the joint data, applyConstraint brings the entity to the
 * target and puts anchor and joint into the world, and repeated calls of update move the anchor.
 * removeConstraint takes both out but keeps anchor and joint data for the next use, while the
 * constraint instance is made anew each time. A set mpHeld marks the constraint as applied.
 */
#include "physics/havok/ZKHavokBallAndSocketConstraint.h"

#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "physics/havok/IZKHavokConstrainable.h"
#include "physics/havok/ZKHavokConstraintFactory.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpClosestRayHitCollector.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpMalleableConstraintData.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldRayCastInput.h"

#include <numbers>

ZKHavokBallAndSocketConstraint::ZKHavokBallAndSocketConstraint(hkpWorld& world, ZKUTransform const& target)
    : mWorld(world), mTarget(target)
{
    hkpRigidBodyCinfo info;
    info.m_shape = new hkpSphereShape(kAnchorRadius);
    info.m_motionType = hkpMotion::MOTION_KEYFRAMED;
    info.m_mass = kAnchorMass;
    info.m_maxLinearVelocity = 100000.0f;
    info.m_collisionFilterInfo = kAnchorFilterInfo;
    mpAnchor = new hkpRigidBody(info);
    // The body holds its own reference to the shape, so the one from new is given up.
    info.m_shape->removeReference();

    constexpr float pi = std::numbers::pi_v<float>;
    mpJoint = new hkpRagdollConstraintData();
    mpJoint->setTwistMinAngularLimit(-pi);
    mpJoint->setTwistMaxAngularLimit(pi);
    // Twist and plane limits run from -pi to pi; the cone is narrower, at 0.8 pi or 144 degrees.
    mpJoint->setConeAngularLimit(kConeLimit);
    mpJoint->setPlaneMinAngularLimit(-pi);
    mpJoint->setPlaneMaxAngularLimit(pi);
}

ZKHavokBallAndSocketConstraint::~ZKHavokBallAndSocketConstraint()
{
    removeConstraint();
    mpJoint->removeReference();
    mpAnchor->removeReference();
}

bool ZKHavokBallAndSocketConstraint::applyConstraint(IZKHavokConstrainable& constrainable)
{
    hkpRigidBody* const held = constrainable.selectHandleFromRigidBodies();
    // Tested before any member is written, so a refused call leaves a constraint already applied
    // as it was.
    if (mpHeld != nullptr || held == nullptr || held->getWorld() != &mWorld)
    {
        return false;
    }
    mpConstrainable = &constrainable;
    mpHeld = held;
    mHeldFilterInfo = held->getCollisionFilterInfo();
    ZKUVector3 const target = mTarget.getTranslation();
    // The entity moves by the gap between the handle's centre of mass and the target: centre (1,
    // 0, 0) and target (4, 0, 0) give (3, 0, 0).
    constrainable.translatePhysicsEntity(
        ZKHavokUtil::toKit(target - ZKHavokConstraintFactory::centreOfMass(*held)));
    mpAnchor->setPosition(ZKHavokUtil::toKit(target));
    held->setDeactivator(hkpRigidBodyDeactivator::DEACTIVATOR_NEVER);

    // The pivot is worked out from the current transforms, so both bodies have to be in place
    // before this.
    mpJoint->setInWorldSpace(held->getTransform(), mpAnchor->getTransform(), mpAnchor->getPosition(),
                             {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f});
    mpJoint->setMaxFrictionTorque(kMaxFrictionTorque);
    auto* const soft = new hkpMalleableConstraintData(mpJoint);
    soft->setStrength(kStrength);
    mpInstance = new hkpConstraintInstance(held, mpAnchor, soft);
    soft->removeReference();
    mWorld.addEntity(mpAnchor);
    mWorld.addConstraint(mpInstance);
    return true;
}

void ZKHavokBallAndSocketConstraint::update()
{
    if (mpHeld == nullptr)
    {
        return;
    }
    // The anchor goes toward the target only as far as the world lets it.
    hkpWorldRayCastInput ray;
    ray.m_from = mpAnchor->getPosition();
    ray.m_to = ZKHavokUtil::toKit(mTarget.getTranslation());
    // With the held body's filter info, layers that body passes through do not stop the anchor
    // either.
    ray.m_filterInfo = mHeldFilterInfo;
    hkpClosestRayHitCollector hit;
    mWorld.castRay(ray, hit);
    ZKUVector3 const from = ZKHavokUtil::toEngine(ray.m_from);
    ZKUVector3 const to = ZKHavokUtil::toEngine(ray.m_to);
    // A hit at 0.5 on the way from (0, 0, 0) to (2, 0, 0) stops the anchor at (1, 0, 0).
    ZKUVector3 const reached = hit.hasHit() ? from + (to - from) * hit.getHit().m_hitFraction : to;
    // The rotation follows the target even when the way is blocked.
    hkTransform placed = ZKHavokUtil::toKit(mTarget);
    placed.setTranslation(ZKHavokUtil::toKit(reached));
    mpAnchor->setTransform(placed);

    ZKUVector3 const lag = reached - ZKHavokConstraintFactory::centreOfMass(*mpHeld);
    if (lag.length() > kFollowDistance)
    {
        mpConstrainable->propagateConstraintChange(ZKHavokUtil::toKit(lag));
    }
}

// Each part is tested by itself, so this also works before applyConstraint or twice in a row. The
// joint leaves the world before the anchor it is tied to.
void ZKHavokBallAndSocketConstraint::removeConstraint()
{
    if (mpInstance != nullptr)
    {
        if (mpInstance->getWorld() != nullptr)
        {
            mWorld.removeConstraint(mpInstance);
        }
        mpInstance->removeReference();
        mpInstance = nullptr;
    }
    if (mpAnchor->getWorld() != nullptr)
    {
        mWorld.removeEntity(mpAnchor);
    }
    if (mpHeld != nullptr)
    {
        mpHeld->setDeactivator(hkpRigidBodyDeactivator::DEACTIVATOR_SPATIAL);
    }
    mpHeld = nullptr;
    mpConstrainable = nullptr;
}

// The copy shares world and target but has its own anchor and starts unapplied.
IZKHavokConstraint* ZKHavokBallAndSocketConstraint::clone() const
{
    return new (ZKHavokConstraintFactory::kAllocBucketClone) ZKHavokBallAndSocketConstraint(mWorld, mTarget);
}
