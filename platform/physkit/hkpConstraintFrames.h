#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkTransform.h"

// Builds the frame of a joint in one body's space: column 0 the first axis, column 1 the second,
// column 2 their cross product, the pivot as translation; and a world-space setting brought into
// a body's space.
namespace hkpConstraintFrames
{
hkTransform frame(hkVector4 const& pivot, hkVector4 const& axis0, hkVector4 const& axis1);
// The point and the direction, given in the world, in the space of the body at bodyTransform.
hkVector4 pointInBody(hkTransform const& bodyTransform, hkVector4 const& point);
hkVector4 directionInBody(hkTransform const& bodyTransform, hkVector4 const& direction);
// The frame of a joint given in the world, in the space of the body at bodyTransform.
hkTransform frameInBody(hkTransform const& bodyTransform, hkVector4 const& pivot, hkVector4 const& axis0,
                        hkVector4 const& axis1);
} // namespace hkpConstraintFrames
