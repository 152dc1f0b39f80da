#pragma once

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUVector3.h"

// An oriented box: a world-to-box matrix (the box's centre is its frame's origin) and half extents
// along the box's own axes. Only a target of the other volumes' tests.
class ZKROBox
{
public:
    ZKROBox(ZKUMatrix const& worldToBox, ZKUVector3 const& halfExtents);

    float distSqr(ZKUVector3 const& point) const;
    float dist(ZKUVector3 const& point) const;

private:
    ZKUMatrix mWorldToBox;
    ZKUVector3 mHalf;
};
