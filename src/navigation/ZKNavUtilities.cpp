/*
 * Stateless circle tests. The shared area is measured on the horizontal plane, whereas the overlap
 * test uses the full distance between centres, height included.
 */
#include "navigation/ZKNavUtilities.h"

#include "core/math/ZKFastMath.h"
#include "core/math/ZKUVector3.h"
#include "navigation/ZKBaseNavShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

bool ZKNavUtilities::isPlaceableSphere(ZKUVector3 const& centre, float radius)
{
    // A radius that is not a number fails both comparisons, so it is refused without a check of
    // its own.
    return std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z) && radius >= 0.0f &&
           radius <= kMaxSphereRadius;
}

float ZKNavUtilities::horizontalDistanceSqr(ZKUVector3 const& a, ZKUVector3 const& b)
{
    float const dx = a.x - b.x;
    float const dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float ZKNavUtilities::approximateAreaofCircleIntersection(ZKUVector3 const& c1, float r1, ZKUVector3 const& c2,
                                                          float r2)
{
    float const d = ZKFastMath::Sqrt(horizontalDistanceSqr(c1, c2));
    // Containment (d = 0 included) and separation are decided here: the arccos arguments of the lens
    // would leave [-1, 1] and give no number.
    if (d <= std::fabs(r1 - r2))
    {
        float const r = std::min(r1, r2);
        return std::numbers::pi_v<float> * r * r;
    }
    if (d >= r1 + r2)
    {
        return 0.0f;
    }
    // Adds the two circular segments cut off by the common chord; alpha and beta are the full
    // angles the chord spans at each centre. Two unit circles 1 apart give angles of about 2.094
    // and an area of about 1.228. The clamps absorb rounding near the limits.
    float const alpha = 2.0f * std::acos(std::clamp((d * d + r1 * r1 - r2 * r2) / (2.0f * r1 * d), -1.0f, 1.0f));
    float const beta = 2.0f * std::acos(std::clamp((d * d + r2 * r2 - r1 * r1) / (2.0f * r2 * d), -1.0f, 1.0f));
    return 0.5f * r1 * r1 * (alpha - std::sin(alpha)) + 0.5f * r2 * r2 * (beta - std::sin(beta));
}

bool ZKNavUtilities::determineNavShapeOverlap(ZKBaseNavShape const& a, ZKBaseNavShape const& b, float& weight)
{
    // Written before the test, so the caller gets the distance even when the result is false.
    weight = (a.mCentre - b.mCentre).lengthSqr();
    float const reach = a.mRadius + b.mRadius;
    // Squares are compared, which saves a root. Radii 2 and 3 at distance 5 give 25 <= 25, so
    // touching counts.
    return weight <= reach * reach;
}
