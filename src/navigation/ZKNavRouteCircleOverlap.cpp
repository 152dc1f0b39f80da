/*
 * Works on neighbouring pairs of a route's circles: the flat crossings of the two rims are
 * computed, and the one nearer to the given position becomes the smooth position of the earlier
 * circle. The last circle has no successor, so nothing is set on it.
 */
#include "navigation/ZKNavRouteCircleOverlap.h"

#include "core/math/ZKFastMath.h"
#include "navigation/ZKNavRouteSnapShot.h"

#include <cmath>

void ZKNavRouteCircleOverlap::smooth(ZKNavRouteSnapShot& route, ZKUVector3 const& position) const
{
    IZKNavRoute::RouteShapes const& shapes = route.getRouteShapes();
    for (size_t i = 0; i + 1 < shapes.size(); ++i)
    {
        processShapes(*shapes[i], *shapes[i + 1], position);
    }
}

void ZKNavRouteCircleOverlap::processShapes(ZKRouteShape& a, ZKRouteShape const& b, ZKUVector3 const& position)
{
    ZKUVector3 p1;
    ZKUVector3 p2;
    if (circleToCircleIntersection(a.mCentre, b.mCentre, a.mRadius, b.mRadius, p1, p2))
    {
        // Both crossings lie at height 0, so the height of position adds the same amount to both
        // sides and cannot change the choice.
        a.setSmoothPos((p1 - position).lengthSqr() < (p2 - position).lengthSqr() ? p1 : p2);
    }
}

bool ZKNavRouteCircleOverlap::circleToCircleIntersection(ZKUVector3 const& c1, ZKUVector3 const& c2, float r1,
                                                         float r2, ZKUVector3& p1, ZKUVector3& p2)
{
    float const dx = c2.x - c1.x;
    float const dz = c2.z - c1.z;
    float const d = ZKFastMath::Sqrt(dx * dx + dz * dz);
    if (d == 0.0f || d > r1 + r2 || d < std::fabs(r1 - r2))
    {
        return false;
    }
    // Distance from c1 along the centre line to the chord through both crossings. With radii 5 and
    // 5 and centres 8 apart, a is 4 and h is 3, so the crossings lie 4 along and 3 to either side.
    float const a = (r1 * r1 - r2 * r2 + d * d) / (2.0f * d);
    // Rounding can push the difference just below zero when the rims barely touch; the clamp keeps
    // the root a number.
    float const h = ZKFastMath::Sqrt(std::fmax(r1 * r1 - a * a, 0.0f));
    float const mx = c1.x + dx * a / d;
    float const mz = c1.z + dz * a / d;
    p1 = ZKUVector3(mx - dz * h / d, 0.0f, mz + dx * h / d);
    p2 = ZKUVector3(mx + dz * h / d, 0.0f, mz - dx * h / d);
    return true;
}
