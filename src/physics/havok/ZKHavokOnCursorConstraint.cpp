/*
 * Steers one held body so that its centre of mass follows the target position. applyConstraint
 * picks the body, moves it to the target and makes it weightless; update then drives its
 * velocities in each step until removeConstraint lets go. A non-null mpHeld marks the constraint
 * as applied. The class takes no reference on the body itself, so the body must stay alive while
 * held.
 */
#include "physics/havok/ZKHavokOnCursorConstraint.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/havok/IZKHavokConstrainable.h"
#include "physics/havok/ZKHavokConstraintFactory.h"
#include "physics/havok/ZKHavokEntityAction.h"
#include "physics/havok/ZKHavokEntityActionFactory.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpKeyFrameUtility.h"
#include "physkit/hkpRigidBody.h"

#include <cmath>

ZKHavokOnCursorConstraint::ZKHavokOnCursorConstraint(IZKHavokPhysicsWorld& world,
                                                     ZKHavokEntityActionFactory& actions,
                                                     ZKUTransform const& target)
    : mWorld(world), mActions(actions),
      mAntiGravity(actions.createAntiGravityAction(ZKHavokEntityActionFactory::kDefaultAntiGravityAmount)),
      mTarget(target)
{
}

ZKHavokOnCursorConstraint::~ZKHavokOnCursorConstraint()
{
    removeConstraint();
}

bool ZKHavokOnCursorConstraint::applyConstraint(IZKHavokConstrainable& constrainable)
{
    hkpRigidBody* const held = constrainable.selectHandleFromRigidBodies();
    if (mpHeld != nullptr || held == nullptr)
    {
        return false;
    }
    mpHeld = held;
    mRotationRestriction = constrainable.getRotationRestrictionAmount();
    // The shift carries the centre of mass, not the body's origin, onto the target: target x 5 and
    // centre x 3 give a shift of 2.
    constrainable.translatePhysicsEntity(
        ZKHavokUtil::toKit(mTarget.getTranslation() - ZKHavokConstraintFactory::centreOfMass(*held)));
    held->setRotation(hkQuaternion());
    mAntiGravity->addEntity(held);
    return true;
}

void ZKHavokOnCursorConstraint::update()
{
    float const dt = mWorld.getTotalPhysicsStepAmount();
    // Keeps the division below away from a zero step.
    if (mpHeld == nullptr || std::fabs(dt) <= kEpsilon)
    {
        return;
    }
    float const inverse = 1.0f / dt;
    ZKUVector3 const position = ZKHavokUtil::toEngine(mpHeld->getPosition());
    // Adds the offset from centre of mass to origin, as the key frame moves the origin. With
    // target x 5, origin 2 and centre 3 the goal is 4, which puts the centre at 5.
    ZKUVector3 const goal =
        mTarget.getTranslation() + (position - ZKHavokConstraintFactory::centreOfMass(*mpHeld));
    hkpKeyFrameUtility::KeyFrameInfo keyFrame;
    // Start and goal orientation are equal, so the key frame asks for no turning.
    keyFrame.fastSetUsingPositionOrientationPair(mpHeld->getPosition(), hkQuaternion(),
                                                 ZKHavokUtil::toKit(goal), hkQuaternion(), inverse);
    hkpKeyFrameUtility::AccelerationInfo acceleration;
    // A step of 1/30 s gives an inverse of 30, so a restriction of 0.5 makes the angular factors
    // 15; a restriction of 0 leaves the body's spin uncorrected.
    float const turn = mRotationRestriction * inverse;
    acceleration.m_linearPositionFactor = {inverse, inverse, inverse, 0.0f};
    acceleration.m_linearVelocityFactor = {inverse, inverse, inverse, 0.0f};
    acceleration.m_angularPositionFactor = {turn, turn, turn, 0.0f};
    acceleration.m_angularVelocityFactor = {turn, turn, turn, 0.0f};
    acceleration.m_maxLinearAcceleration = kMaxAcceleration;
    acceleration.m_maxAngularAcceleration = kMaxAcceleration;
    acceleration.m_maxAllowedDistance = kMaxAcceleration;
    hkpKeyFrameUtility::applySoftKeyFrame(keyFrame, acceleration, dt, inverse, mpHeld);
}

void ZKHavokOnCursorConstraint::removeConstraint()
{
    if (mpHeld == nullptr)
    {
        return;
    }
    // Nothing happens when no body is held, so the destructor can call this after an explicit
    // removal. The pointer is cleared last because the steps before it use it.
    mpHeld->activate();
    mpHeld->setLinearVelocity({});
    mAntiGravity->removeEntity(mpHeld);
    mpHeld = nullptr;
}

IZKHavokConstraint* ZKHavokOnCursorConstraint::clone() const
{
    // The copy follows the same target but holds no body and makes its own anti-gravity action.
    return new (ZKHavokConstraintFactory::kAllocBucketClone)
        ZKHavokOnCursorConstraint(mWorld, mActions, mTarget);
}
