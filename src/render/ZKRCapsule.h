#pragma once

#include "core/math/ZKULineSegment.h"

// A capsule: an axis segment and a radius. Only a target of the other volumes' tests.
class ZKRCapsule
{
public:
    ZKRCapsule(ZKULineSegment const& axis, float radius);

    // Distance to the surface; negative inside.
    float dist(ZKUVector3 const& point) const;

private:
    ZKULineSegment mAxis;
    float mRadius;
};
