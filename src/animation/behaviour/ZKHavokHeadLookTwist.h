#pragma once
#include "animation/behaviour/ZKHavokTwist.h"
#include "animkit/hkQuaternion.h"
#include "core/math/ZKUVector2.h"

class IZKUTimekeeper;
class ZKUTransform;

// How far a head bone pans and tilts this frame to look at a target: within symmetric limits, at a
// limited rate of turn, smoothed for small changes and near the limits; never through the back.
class ZKHavokHeadLookTwist : public ZKHavokTwist
{
public:
    // Closer than this (2 degrees) the head is already looking at the target.
    static constexpr float kDeadZone = 0.0349f;
    // Within this many degrees of a limit the twist counts as near it.
    static constexpr float kNearLimit = 1.0f;
    // The slerp weight of a turn smaller than the rate allows.
    static constexpr float kSmallTurnWeight = 0.2f;

    // Limits and threshold in degrees; lookAxis is the head bone's own look direction.
    ZKHavokHeadLookTwist(IZKBehaviorComponent* component, ZKUVector3 const& forward, ZKUVector3 const& up,
                         ZKStringToken const& boneName, ZKUVector3 const& lookAxis, float panLimit,
                         float tiltLimit, float smallTurnThreshold, float smoothing,
                         float nearLimitSmoothing);

    ZKStringToken getTypeID() const override;

    // twist holds the current pan and tilt (degrees) and receives the change to make; maxTurn is
    // the rate of turn in radians per frame. Without the head bone the change is (0, 0).
    void calculateTwist(ZKUTransform const& entityTransform, ZKUVector3 const& targetPosition,
                        ZKUVector2& twist, float maxTurn, bool returnToRest, IZKUTimekeeper const& timekeeper,
                        float, float);
    // angles[0] within the pan limit, angles[1] within the tilt limit.
    void clampTwist(float* angles) const;

    // True when wanted lies in the pan sector [minPan, maxPan] about forward; otherwise out is the
    // nearer edge at wanted's height. A change of side behind the animal goes half-way instead.
    bool validateDesiredMS(ZKUVector3 const& wanted, ZKUVector3 const& current, ZKUVector3 const& forward,
                           ZKUVector3 const& up, float maxPan, float minPan, ZKUVector3& out) const;
    // A step toward zero: at most step, half the value when the value is within step.
    static float interpolateToZero(float value, float step);
    static hkQuaternion interpolateUsingMaxRateOfTurn(ZKUVector3 const& from, ZKUVector3 const& to,
                                                      float maxTurn, float turn);
    // Pan first (about y), then tilt, each by fraction t.
    static hkQuaternion interpolateUsingSlerp(ZKUVector3 const& from, ZKUVector3 const& to, float t);

    int getBoneIndex() const { return mBoneIndex; }
    ZKUVector2 const& getLastChange() const { return mLastChange; }
    float getLastRemainingAngle() const { return mLastRemainingAngle; }

private:
    static ZKUVector3 rotateAbout(ZKUVector3 const& axis, float radians, ZKUVector3 const& v);
    static hkQuaternion shortestDamped(float gain, ZKUVector3 const& from, ZKUVector3 const& to);
    ZKUVector2 smooth(ZKUVector2 const& change, ZKUVector2 const& previous) const;

    ZKStringToken mBoneName;
    int mBoneIndex;
    ZKUVector3 mLookAxis;
    float mPanLimit;
    float mTiltLimit;
    float mSmallTurnThreshold;
    float mSmoothing;
    float mNearLimitSmoothing;
    float mLastRemainingAngle = 0.0f;
    ZKUVector2 mLastChange;
};
