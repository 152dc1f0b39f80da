#pragma once
#include "animation/behaviour/ZKHavokTwist.h"

#include <vector>

class ZKUTransform;

// Bends a planned direction of travel away from the animals ahead.
class ZKHavokDirectionTwist : public ZKHavokTwist
{
public:
    using ZKHavokTwist::ZKHavokTwist;

    ZKStringToken getTypeID() const override;

    // Positions in world space, looked at in the animal's frame (z forward, y up); point is not
    // read. Of the neighbours ahead within lookAhead and the width, the one crossing the path
    // nearest bends directionOut toward its side vector. Without one: directionOut = desired,
    // true. Otherwise false when the neighbour and the wish lie on opposite sides.
    bool checkAndAvoidCollision(ZKUTransform const& transform, ZKUVector3 const& desiredDirection,
                                ZKUVector3& directionOut, ZKUVector3 const& point, float divisor,
                                std::vector<ZKUVector3> const& neighbourPositions, float offset,
                                float lookAhead, float widthFactor, float crossBlend, float sameBlend) const;
};
