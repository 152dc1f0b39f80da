#pragma once
#include "core/math/ZKUVector3.h"

// A circle in space with two drawing axes, each perpendicular to the normal and as long as the
// radius.
class ZKUCircle
{
public:
    // normal is of unit length.
    ZKUCircle(ZKUVector3 const& center, ZKUVector3 const& normal, float radius);

    ZKUVector3 const& getCenter() const { return mCenter; }
    ZKUVector3 const& getNormal() const { return mNormal; }
    float getRadius() const { return mRadius; }
    ZKUVector3 const& getAxis1() const { return mAxis1; }
    ZKUVector3 const& getAxis2() const { return mAxis2; }

    // Whether p lies strictly inside the circle's infinite cylinder, whatever its height along the
    // normal.
    bool containsPoint(ZKUVector3 const& p) const;

private:
    ZKUVector3 mCenter;
    ZKUVector3 mNormal;
    float mRadius;
    ZKUVector3 mAxis1;
    ZKUVector3 mAxis2;
};
