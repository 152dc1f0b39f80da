/*
 * Measures how far a world point lies outside an oriented box; dist is the root of distSqr.
 */
#include "render/ZKROBox.h"

#include "core/math/ZKFastMath.h"

#include <algorithm>
#include <cmath>

ZKROBox::ZKROBox(ZKUMatrix const& worldToBox, ZKUVector3 const& halfExtents)
    : mWorldToBox(worldToBox), mHalf(halfExtents)
{
}

float ZKROBox::distSqr(ZKUVector3 const& point) const
{
    ZKUVector3 local = point;
    local.transform(mWorldToBox);
    // Clamping at 0 makes any point inside the box measure 0. With half extents of 1, a local (3,
    // 2, 0) gives (2, 1, 0), so 5.
    ZKUVector3 const outside{std::max(std::fabs(local.x) - mHalf.x, 0.0f),
                             std::max(std::fabs(local.y) - mHalf.y, 0.0f),
                             std::max(std::fabs(local.z) - mHalf.z, 0.0f)};
    return outside.lengthSqr();
}

float ZKROBox::dist(ZKUVector3 const& point) const
{
    return ZKFastMath::Sqrt(distSqr(point));
}
