/*
 * Rounds floats to integers and measures point-to-line distance on the ground plane.
 */
#include "core/math/ZKUMathUtil.h"

#include "core/math/ZKFastMath.h"
#include "core/math/ZKUVector3.h"

#include <cmath>

int ZKUMathUtil::nearestInt(float x)
{
    // For -2.6 the floor is -3 and the remainder 0.4, so the result is -3.
    float const below = std::floor(x);
    return static_cast<int>(below) + (x - below >= 0.5f ? 1 : 0);
}

float ZKUMathUtil::getClosestApproachOfLineToPoint(ZKUVector3 const& p, ZKUVector3 const& a,
                                                   ZKUVector3 const& b)
{
    ZKUVector3 const toPoint = p - a;
    ZKUVector3 const line = b - a;
    // The cross product is the area of a parallelogram whose base is the line; area over base
    // length is the height, the distance sought.
    float const cross = toPoint.x * line.z - line.x * toPoint.z;
    return std::fabs(cross) * ZKFastMath::invsqrtf<1>(line.x * line.x + line.z * line.z);
}
