#pragma once
#include "core/math/ZKUVector3.h"

// Moves a vector from one to another along an arc: its length, yaw and pitch change linearly, and
// the yaw takes the shorter way round.
class ZKURotationalVectorInterpolator
{
public:
    void init(ZKUVector3 const& from, ZKUVector3 const& to);
    // asin of v's height over length; 0 for a length of 0 or less.
    float calculatePitch(float length, ZKUVector3 const& v) const;
    // The vector at t: `from` at 0, `to` at 1.
    ZKUVector3 getValue(float t) const;

private:
    float mStartLength = 0.0f;
    float mEndLength = 0.0f;
    float mStartYaw = 0.0f;
    float mEndYaw = 0.0f;
    float mStartPitch = 0.0f;
    float mEndPitch = 0.0f;
};
