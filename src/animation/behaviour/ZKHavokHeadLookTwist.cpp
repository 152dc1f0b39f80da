/*
 * Turns a world-space target into a small pan and tilt change for one head bone. calculateTwist
 * finds the target's direction in model space, lets validateDesiredMS limit its pan, takes one
 * rate-limited step toward it, splits that step into pan and tilt degrees and smooths them. The
 * last change is kept between calls and feeds the next smoothing, so one instance serves one head.
 * The twist argument enters as the current angles and leaves as a change, which the caller has to
 * add up itself.
 */
#include "animation/behaviour/ZKHavokHeadLookTwist.h"

#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "physics/havok/ZKHavokUtil.h"

#include <algorithm>
#include <cmath>

// The bone is looked up once, here; when that yields -1, calculateTwist keeps answering with a
// zero change for the life of the object.
ZKHavokHeadLookTwist::ZKHavokHeadLookTwist(IZKBehaviorComponent* component, ZKUVector3 const& forward,
                                           ZKUVector3 const& up, ZKStringToken const& boneName,
                                           ZKUVector3 const& lookAxis, float panLimit, float tiltLimit,
                                           float smallTurnThreshold, float smoothing,
                                           float nearLimitSmoothing)
    : ZKHavokTwist(component, forward, up), mBoneName(boneName), mBoneIndex(findBoneIndex(boneName)),
      mLookAxis(lookAxis), mPanLimit(panLimit), mTiltLimit(tiltLimit),
      mSmallTurnThreshold(smallTurnThreshold), mSmoothing(smoothing), mNearLimitSmoothing(nearLimitSmoothing)
{
}

ZKStringToken ZKHavokHeadLookTwist::getTypeID() const
{
    static ZKStringToken const sType("ZKHavokHeadLookTwist");
    return sType;
}

ZKUVector3 ZKHavokHeadLookTwist::rotateAbout(ZKUVector3 const& axis, float radians, ZKUVector3 const& v)
{
    hkQuaternion q;
    q.setAxisAngle(ZKHavokUtil::toKit(axis.normalized()), radians);
    return ZKHavokUtil::toEngine(q.rotate(ZKHavokUtil::toKit(v)));
}

hkQuaternion ZKHavokHeadLookTwist::shortestDamped(float gain, ZKUVector3 const& from, ZKUVector3 const& to)
{
    hkQuaternion q;
    // A zero vector has no direction to normalise, so no rotation is computed for it.
    // interpolateUsingSlerp gets here when a direction is purely vertical and its horizontal part
    // vanishes.
    if (from.isPreciselyZero() || to.isPreciselyZero())
    {
        return q;
    }
    q.setShortestRotationDamped(gain, ZKHavokUtil::toKit(from.normalized()), ZKHavokUtil::toKit(to.normalized()));
    return q;
}

// Returns the change to add, not the new value. With step 3, a value of 10 gives -3 and a value of
// 2 gives -1, so the last stretch is halved per call and does not overshoot; 0 gives 0.
float ZKHavokHeadLookTwist::interpolateToZero(float value, float step)
{
    if (std::abs(value) <= step)
    {
        step = std::abs(value) / 2.0f;
    }
    return value > 0.0f ? -step : step;
}

// Works in place on an array of at least two angles in degrees. Both limits must not be negative,
// because std::clamp needs its lower bound at or below its upper one.
void ZKHavokHeadLookTwist::clampTwist(float* angles) const
{
    angles[0] = std::clamp(angles[0], -mPanLimit, mPanLimit);
    angles[1] = std::clamp(angles[1], -mTiltLimit, mTiltLimit);
}

bool ZKHavokHeadLookTwist::validateDesiredMS(ZKUVector3 const& wanted, ZKUVector3 const& current,
                                             ZKUVector3 const& forward, ZKUVector3 const& up, float maxPan,
                                             float minPan, ZKUVector3& out) const
{
    ZKUVector3 const a = rotateAbout(up, maxPan / kDegreesPerRadian, forward);
    ZKUVector3 const b = rotateAbout(up, minPan / kDegreesPerRadian, forward);
    float const sA = doSign(a, up, wanted);
    float const sF = doSign(forward, up, wanted);
    float const sB = doSign(b, up, wanted);
    // The sector is tested as two halves meeting at forward, which also works for limits beyond 90
    // degrees. With limits of 60 and -60 and a wish at 40, sA is positive and sF negative, so it
    // is inside; at 80, sA turns negative and the wish is outside.
    bool const inside = (sA >= 0.0f && sF <= 0.0f) || (sF >= 0.0f && sB <= 0.0f);
    if (inside)
    {
        out = wanted;
    }
    else
    {
        ZKUVector3 flat(wanted.x, 0.0f, wanted.z);
        flat.safeNormalize();
        // The larger dot product marks the nearer edge: for a wish at 80 degrees and edges at 60
        // and -60, cos 20 = 0.94 beats cos 140 = -0.77.
        out = a.dot(flat) > b.dot(flat) ? a : b;
        out.y = wanted.y;
    }
    ZKUVector3 const back(0.0f, 0.0f, -1.0f);
    // The product is negative when current and out have x of opposite sign, in front as well as
    // behind. The goal then becomes forward turned toward out with gain 0.5, which leads the head
    // round by the front.
    if (doSign(current, up, back) * doSign(out, up, back) < 0.0f)
    {
        out = ZKHavokUtil::toEngine(shortestDamped(0.5f, forward, out).rotate(ZKHavokUtil::toKit(forward)));
    }
    return inside;
}

hkQuaternion ZKHavokHeadLookTwist::interpolateUsingSlerp(ZKUVector3 const& from, ZKUVector3 const& to,
                                                         float t)
{
    ZKUVector3 a(from.x, 0.0f, from.z);
    ZKUVector3 b(to.x, 0.0f, to.z);
    a.safeNormalize();
    b.safeNormalize();
    hkQuaternion const pan = shortestDamped(t, a, b);
    ZKUVector3 const turned = ZKHavokUtil::toEngine(pan.rotate(ZKHavokUtil::toKit(a)));
    // Both vectors share the heading reached by the pan and differ in height alone, so this
    // rotation is pure tilt. It has to be built after the pan, from the panned heading.
    hkQuaternion const tilt =
        shortestDamped(t, ZKUVector3(turned.x, from.y, turned.z), ZKUVector3(turned.x, to.y, turned.z));
    hkQuaternion result;
    // The right-hand factor acts first: pan, then tilt. Swapping them would tilt about an axis
    // that belongs to the panned heading.
    result.setMul(tilt, pan);
    return result;
}

hkQuaternion ZKHavokHeadLookTwist::interpolateUsingMaxRateOfTurn(ZKUVector3 const& from, ZKUVector3 const& to,
                                                                 float maxTurn, float turn)
{
    float const angle = safe_acos(from.normalized().dot(to.normalized()));
    // With maxTurn 0.1 and turn 0.02 radians the threshold is 0.06; a smaller angle is eased by a
    // fifth instead of being covered at the full rate.
    if (angle < 0.5f * (maxTurn + turn))
    {
        return interpolateUsingSlerp(from, to, kSmallTurnWeight);
    }
    ZKUVector3 axis = from.cross(to);
    if (axis.isPreciselyZero())
    {
        // Opposite directions: any axis across them will do; turn about up.
        axis = ZKUVector3(0.0f, 1.0f, 0.0f);
    }
    // The animal's own turn, counted twice, is taken off the head's allowance: 0.1 - 0.04 leaves
    // 0.06 radians. The outer abs keeps the limit from going negative, which would put the clamp
    // bounds in the wrong order.
    float const limit = std::abs(maxTurn - std::abs(2.0f * turn));
    ZKUVector3 const mid = rotateAbout(axis, std::clamp(angle, -limit, limit), from);
    // Weight 1 goes all the way to mid; the call serves to express the limited turn as a pan
    // followed by a tilt.
    return interpolateUsingSlerp(from, mid, 1.0f);
}

// previous holds the current angles and decides nearness to a limit; the value blended in is
// mLastChange. With weight 0.25, a change of 4 after a last change of 2 becomes 0.25 * 4 + 0.75 *
// 2 = 2.5. A large change away from the limits passes unsmoothed.
ZKUVector2 ZKHavokHeadLookTwist::smooth(ZKUVector2 const& change, ZKUVector2 const& previous) const
{
    bool const near = std::abs(std::abs(previous.x) - mPanLimit) < kNearLimit ||
                      std::abs(std::abs(previous.y) - mTiltLimit) < kNearLimit;
    bool const small = std::sqrt(change.x * change.x + change.y * change.y) < mSmallTurnThreshold;
    if (!near && !small)
    {
        return change;
    }
    float const weight = near && small ? mNearLimitSmoothing : mSmoothing;
    return change * weight + mLastChange * (1.0f - weight);
}

void ZKHavokHeadLookTwist::calculateTwist(ZKUTransform const& entityTransform,
                                          ZKUVector3 const& targetPosition, ZKUVector2& twist, float maxTurn,
                                          bool returnToRest, IZKUTimekeeper const& timekeeper, float, float)
{
    float const dt = timekeeper.getFrameDeltaInSeconds();
    if (returnToRest)
    {
        // maxTurn is in radians and twist in degrees: 0.05 allows about 2.9 degrees. This path
        // leaves mLastChange alone, so later smoothing starts from the last looked-at change.
        float const step = kDegreesPerRadian * maxTurn;
        twist = ZKUVector2(interpolateToZero(twist.x, step), interpolateToZero(twist.y, step));
        return;
    }
    ZKUTransform bone;
    IZKBehaviorComponent* const component = getComponent();
    if (mBoneIndex < 0 || component == nullptr || !component->getBoneTransformInModelSpace(mBoneIndex, bone))
    {
        twist = ZKUVector2();
        return;
    }
    // The target in the head bone's own space, then as a model-space direction.
    ZKUTransform toBone = bone * entityTransform;
    toBone.invert();
    ZKUVector3 const local = toBone.transformPosition(targetPosition).normalized();
    // Going through the bone's frame measures the direction from the head rather than from the
    // model's origin. Rotating it back makes it comparable with current and with the model axes.
    ZKUVector3 wanted = bone.transformDirection(local);
    ZKUVector3 const current = bone.transformDirection(mLookAxis);
    validateDesiredMS(wanted, current, getForward(), getUp(), mPanLimit, -mPanLimit, wanted);

    float const angle = safe_acos(wanted.normalized().dot(current.normalized()));
    if (angle < kDeadZone)
    {
        // Returning here leaves mLastRemainingAngle and mLastChange at their earlier values.
        twist = ZKUVector2();
        return;
    }
    static ZKStringToken const sTurnAngle("TurnAngle");
    float turnRate = 0.0f;
    // The variable is taken as degrees per second: 90 at a 1/30 second frame is 3 degrees, about
    // 0.052 radians. A graph without it counts as not turning.
    float const turn =
        component->getVariableValue(sTurnAngle, turnRate) ? turnRate * dt / kDegreesPerRadian : 0.0f;
    hkQuaternion const step = interpolateUsingMaxRateOfTurn(current, wanted, maxTurn, turn);
    mLastRemainingAngle = angle;
    ZKUVector3 const turned = ZKHavokUtil::toEngine(step.rotate(ZKHavokUtil::toKit(current)));

    hkQuaternion rest;
    float pan = 0.0f;
    // Takes the part of the step about up as the pan; what remains between the panned and the
    // fully turned direction is the tilt.
    step.decomposeRestAxis(ZKHavokUtil::toKit(getUp().normalized()), rest, pan);
    ZKUVector3 const panned = rotateAbout(getUp(), pan, current).normalized();
    float tilt = safe_acos(panned.dot(turned.normalized()));
    // acos gives no sign, so height supplies it: looking higher is a negative tilt.
    if (turned.y > panned.y)
    {
        tilt = -tilt;
    }
    ZKUVector2 const previous = twist;
    twist = smooth(ZKUVector2(kDegreesPerRadian * pan, kDegreesPerRadian * tilt), previous);
    // The smoothed value is stored, not the raw one, so older changes fade out gradually over
    // successive smoothed calls.
    mLastChange = twist;
}
