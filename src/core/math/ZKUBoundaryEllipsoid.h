#pragma once
#include "core/math/ZKUTransform.h"

// An ellipsoid that bounds a camera, optionally cut off below by a floor. It is kept in its own
// frame: the centre at the origin, local -Z along the horizontal part of its direction, +Y up.
class ZKUBoundaryEllipsoid
{
public:
    ZKUBoundaryEllipsoid() = default;

    // Extents are full diameters: along the direction, across it, and vertical. floorHeight is a
    // world height.
    void init(ZKUVector3 const& center, ZKUVector3 const& direction, float alongExtent, float acrossExtent,
              float verticalExtent, bool clipToFloor, float floorHeight);
    // The world-to-local transform for the centre and the horizontal part of direction, which must
    // not be zero.
    void initTransform(ZKUVector3 const& center, ZKUVector3 const& direction);

    // For a ray from `from` (inside the ellipsoid and above the floor) towards `to`: t receives
    // where it leaves the ellipsoid or meets the floor, as a multiple of (to - from). False when
    // `from` lies outside or below the floor.
    bool castRay(ZKUVector3 const& from, ZKUVector3 const& to, float& t) const;

private:
    ZKUTransform mWorldToLocal;
    // 1 / semi-axis squared along local x, y and z.
    float mInvSqrX = 1.0f;
    float mInvSqrY = 1.0f;
    float mInvSqrZ = 1.0f;
    bool mClipToFloor = false;
    // Floor height relative to the centre.
    float mFloor = 0.0f;
};
