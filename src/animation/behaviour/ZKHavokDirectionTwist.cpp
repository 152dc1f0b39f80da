/*
 * Filters the neighbours down to the one whose avoidance circle is entered nearest to the animal,
 * then blends the wished direction with a tangent-like side vector pointing forward and away from
 * it. Neighbours are moved into the animal's frame first, and the blend happens there, so
 * desiredDirection is used as given, without being transformed. The method is const and keeps
 * nothing between calls.
 */
#include "animation/behaviour/ZKHavokDirectionTwist.h"

#include "core/math/ZKUTransform.h"

#include <cmath>

ZKStringToken ZKHavokDirectionTwist::getTypeID() const
{
    static ZKStringToken const sType("ZKHavokDirectionTwist");
    return sType;
}

bool ZKHavokDirectionTwist::checkAndAvoidCollision(ZKUTransform const& transform,
                                                   ZKUVector3 const& desiredDirection,
                                                   ZKUVector3& directionOut, ZKUVector3 const&, float divisor,
                                                   std::vector<ZKUVector3> const& neighbourPositions,
                                                   float offset, float lookAhead, float widthFactor,
                                                   float crossBlend, float sameBlend) const
{
    ZKUTransform toLocal = transform;
    toLocal.invert();
    // A zero divisor drops the second term instead of dividing by it: offset 1 with divisor 2
    // gives 1.5, with divisor 0 it gives 1.
    float const radius = offset + (divisor != 0.0f ? offset / divisor : 0.0f);
    float best = 1000000.0f;
    bool kept = false;
    ZKUVector3 keptPosition;
    float keptDepth = 0.0f;
    for (ZKUVector3 const& neighbour : neighbourPositions)
    {
        ZKUVector3 p = toLocal.transformPosition(neighbour);
        p.z -= offset;
        // Squared half-length of the forward line's chord through the circle; negative means the
        // line misses it. With widthFactor 1, radius 1.5 and p.x 0.5 this is 1.125 - 0.25 = 0.875,
        // so h is about 0.94.
        float const across = 0.5f * widthFactor * radius * radius - p.x * p.x;
        if (p.length() <= 0.0001f || p.z <= 0.0f || p.z >= lookAhead ||
            std::abs(p.x) >= radius * widthFactor || across < 0.0f)
        {
            continue;
        }
        float const h = std::sqrt(across);
        float depth = p.z - h;
        if (p.z + h < depth && p.z + h > 0.0f)
        {
            depth = p.z + h;
        }
        if (std::abs(depth) < best)
        {
            best = std::abs(depth);
            kept = true;
            keptPosition = p;
            keptDepth = depth;
        }
    }
    if (!kept)
    {
        directionOut = desiredDirection;
        return true;
    }
    // The cross product with up gives (h, 0, -x), at right angles to the line from the neighbour
    // to the entry point.
    ZKUVector3 side = (ZKUVector3(0.0f, 0.0f, keptDepth) - keptPosition).cross(ZKUVector3(0.0f, 1.0f, 0.0f));
    if (keptDepth > keptPosition.z)
    {
        side.x = -side.x;
    }
    side.safeNormalize();
    // A neighbour at x 0.5 with h 0.94 gives (0.94, 0, -0.5), flipped here to (-0.94, 0, 0.5):
    // forward and away from it.
    if (keptPosition.x > 0.0f)
    {
        side = -side;
    }
    ZKUVector3 desired = desiredDirection;
    desired.safeNormalize();
    ZKUVector3 position = keptPosition;
    position.safeNormalize();
    ZKUVector3 const up(0.0f, 1.0f, 0.0f);
    bool const crosses = doSign(side, up, desired) * doSign(position, up, desired) < 0.0f;
    // The weight is the share of the wish: 0 yields the side vector, 1 the wish itself. A larger
    // crossBlend therefore favours the wish, while a larger sameBlend favours the side vector.
    directionOut = side + (desired - side) * (crosses ? crossBlend : 1.0f - sameBlend);
    directionOut.safeNormalize();
    return !crosses;
}
