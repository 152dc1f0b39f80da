/*
 * Finds where a ray from inside leaves an ellipsoid. Setup stores the shape as inverse squares
 * plus a world-to-local transform, and the ray test solves a quadratic in that local frame, then
 * shortens the result at the floor.
 */
#include "core/math/ZKUBoundaryEllipsoid.h"

#include <cmath>

void ZKUBoundaryEllipsoid::init(ZKUVector3 const& center, ZKUVector3 const& direction, float alongExtent,
                                float acrossExtent, float verticalExtent, bool clipToFloor, float floorHeight)
{
    // Half the extent is the semi-axis, so 1 / (e / 2)^2 becomes 4 / e^2: an extent of 4 gives
    // 0.25.
    mInvSqrX = 4.0f / (acrossExtent * acrossExtent);
    mInvSqrY = 4.0f / (verticalExtent * verticalExtent);
    mInvSqrZ = 4.0f / (alongExtent * alongExtent);
    mClipToFloor = clipToFloor;
    mFloor = floorHeight - center.y;
    initTransform(center, direction);
}

void ZKUBoundaryEllipsoid::initTransform(ZKUVector3 const& center, ZKUVector3 const& direction)
{
    // Dropping the height keeps local Y vertical, so floor heights need only the centre's offset.
    ZKUVector3 f{direction.x, 0.0f, direction.z};
    f.normalize();
    mWorldToLocal.makeIdentity();
    mWorldToLocal.setCol(0, {f.z, 0.0f, -f.x});
    mWorldToLocal.setCol(1, ZKUVector3::kVectorAxisY);
    mWorldToLocal.setCol(2, {-f.x, 0.0f, -f.z});
    mWorldToLocal.setTranslation(center);
    // The columns hold the local axes in world space, so the matrix maps local to world until it
    // is inverted.
    mWorldToLocal.invert();
}

bool ZKUBoundaryEllipsoid::castRay(ZKUVector3 const& from, ZKUVector3 const& to, float& t) const
{
    ZKUVector3 const o = mWorldToLocal.transformPosition(from);
    if (mClipToFloor && o.y <= mFloor)
    {
        return false;
    }
    ZKUVector3 const d = mWorldToLocal.transformDirection(to - from);
    // The ellipsoid equation at the ray's start: negative inside, 0 on the surface, positive
    // outside.
    float const c0 = mInvSqrX * o.x * o.x + mInvSqrY * o.y * o.y + mInvSqrZ * o.z * o.z - 1.0f;
    if (c0 > 0.0f)
    {
        return false;
    }
    float const b = 2.0f * (mInvSqrX * d.x * o.x + mInvSqrY * d.y * o.y + mInvSqrZ * d.z * o.z);
    float const a = mInvSqrX * d.x * d.x + mInvSqrY * d.y * d.y + mInvSqrZ * d.z * d.z;
    float const disc = b * b - 4.0f * a * c0;
    if (disc < 0.0f)
    {
        return false;
    }
    // The larger root is the exit. From the centre of a unit sphere with d = (2, 0, 0), a is 4, b
    // is 0 and disc is 16, so t is 0.5.
    t = 0.5f * (std::sqrt(disc) - b) / a;
    if (mClipToFloor && d.y < 0.0f)
    {
        // Only a descending ray can meet the floor; starting 2 above it with d.y = -4 gives 0.5.
        float const floorT = -(o.y - mFloor) / d.y;
        if (t > floorT)
        {
            t = floorT;
        }
    }
    return true;
}
