/*
 * Measures distance to a capsule as the distance to its axis less the radius.
 */
#include "render/ZKRCapsule.h"

ZKRCapsule::ZKRCapsule(ZKULineSegment const& axis, float radius) : mAxis(axis), mRadius(radius) {}

float ZKRCapsule::dist(ZKUVector3 const& point) const
{
    return mAxis.dist(point) - mRadius;
}
