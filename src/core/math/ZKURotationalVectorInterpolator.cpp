/*
 * Splits two vectors into length, yaw and pitch, then blends these and rebuilds a vector. init
 * must run before getValue, which reads only the stored values.
 */
#include "core/math/ZKURotationalVectorInterpolator.h"

#include <cmath>
#include <numbers>

void ZKURotationalVectorInterpolator::init(ZKUVector3 const& from, ZKUVector3 const& to)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    mStartLength = from.length();
    mEndLength = to.length();
    mStartYaw = from.getYaw();
    mEndYaw = to.getYaw();
    // Adding a turn to the smaller yaw makes the blend take the short way: from 3.0 to -3.0, the
    // end becomes about 3.28.
    if (mEndYaw - mStartYaw > kPi)
    {
        mStartYaw += 2.0f * kPi;
    }
    else if (mStartYaw - mEndYaw > kPi)
    {
        mEndYaw += 2.0f * kPi;
    }
    mStartPitch = calculatePitch(mStartLength, from);
    mEndPitch = calculatePitch(mEndLength, to);
}

float ZKURotationalVectorInterpolator::calculatePitch(float length, ZKUVector3 const& v) const
{
    if (length <= 0.0f)
    {
        return 0.0f;
    }
    return std::asin(v.y / length);
}

ZKUVector3 ZKURotationalVectorInterpolator::getValue(float t) const
{
    // t is not clamped, so values outside 0 to 1 extrapolate. Yaw 0 points along +Z and a quarter
    // turn along +X.
    float const u = 1.0f - t;
    float const length = u * mStartLength + t * mEndLength;
    float const yaw = u * mStartYaw + t * mEndYaw;
    float const pitch = u * mStartPitch + t * mEndPitch;
    return {length * std::cos(pitch) * std::sin(yaw), length * std::sin(pitch),
            length * std::cos(pitch) * std::cos(yaw)};
}
