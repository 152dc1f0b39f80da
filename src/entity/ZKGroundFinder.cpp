/*
 * Answers ground questions by casting segments against the world-only layer and uses the hit
 * fraction to place a transform.
 */
#include "entity/ZKGroundFinder.h"

#include "core/math/ZKUTransform.h"
#include "physics/IZKWorldRayCast.h"

namespace
{
// The lowest height a transform is looked for ground at.
constexpr float kGroundFloor = -1.0f;
} // namespace

bool ZKGroundFinder::findPointOnGround(ZKUVector3 const& from, ZKUVector3 const& to, float& fraction) const
{
    ZKUVector3 normal(0.0f, 0.0f, 0.0f);
    // The cast demands a normal, which is dropped here.
    return mRayCast.castRay(kCollisionLayerRayCollidesWithOnlyWorld, from, to, fraction, normal);
}

bool ZKGroundFinder::isOnGround(ZKUVector3 const& position, float depth) const
{
    float fraction = 0.0f;
    return findPointOnGround(position, position - ZKUVector3(0.0f, depth, 0.0f), fraction);
}

void ZKGroundFinder::moveTransformToGround(ZKUTransform& transform) const
{
    ZKUVector3 position = transform.getTranslation();
    float fraction = 0.0f;
    if (!findPointOnGround(position, ZKUVector3(position.x, kGroundFloor, position.z), fraction))
    {
        return;
    }
    // From a height of 3 the segment spans 4 downwards, so a fraction of 0.5 gives 3 + (-1 - 3) *
    // 0.5 = 1.
    position.y += (kGroundFloor - position.y) * fraction;
    transform.setTranslation(position);
}
