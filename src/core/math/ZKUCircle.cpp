/*
 * Derives a circle's two drawing axes from its normal by cross products and tests points by their
 * distance from its axis line.
 */
#include "core/math/ZKUCircle.h"

ZKUCircle::ZKUCircle(ZKUVector3 const& center, ZKUVector3 const& normal, float radius)
    : mCenter(center), mNormal(normal), mRadius(radius)
{
    mAxis1 = normal.cross(ZKUVector3::kVectorAxisY);
    // A normal along Y gives a zero cross product, so X serves instead.
    if (mAxis1.isPreciselyZero())
    {
        mAxis1 = normal.cross(ZKUVector3::kVectorAxisX);
    }
    mAxis1 = mAxis1.normalized() * radius;
    mAxis2 = normal.cross(mAxis1).normalized() * radius;
}

bool ZKUCircle::containsPoint(ZKUVector3 const& p) const
{
    ZKUVector3 const v = p - mCenter;
    float const height = mNormal.dot(v);
    // Pythagoras: with normal Y and v = (3, 5, 4), 50 - 25 leaves 25, inside a radius of 6.
    return v.lengthSqr() - height * height < mRadius * mRadius;
}
