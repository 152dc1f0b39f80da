#pragma once
#include "core/math/ZKUVector3.h"
#include "physics/havok/ZKHavokWorldRayCast.h"

class IZKHavokPhysicsWorld;

// Finds the water surface above a point: a ray straight up on the water-surface layer, as far as
// kSearchHeight. The character controllers and the AI ask it how deep something is.
class ZKWaterSurfaceFinder
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(49);
    static constexpr float kSearchHeight = 10.0f;

    ZKWaterSurfaceFinder(IZKEntityMgr const& entities, IZKHavokPhysicsWorld const& world);
    ZKWaterSurfaceFinder(IZKEntityMgr const& entities, hkpWorld& world);

    // The surface point above point, depth then its distance below it; without a surface within
    // reach the point itself, depth then kSearchHeight.
    ZKUVector3 findSurfaceFromPoint(ZKUVector3 const& point, float& depth);

private:
    ZKHavokWorldRayCast mRays;
    // Reused by every search.
    IZKWorldRayCast::Hits mHits;
};
