/*
 * Measures water depth by casting one ray upwards from a point and reading the first entry of the
 * hit list.
 */
#include "physics/havok/ZKWaterSurfaceFinder.h"

#include "physics/IZKHavokPhysicsWorld.h"

ZKWaterSurfaceFinder::ZKWaterSurfaceFinder(IZKEntityMgr const& entities, IZKHavokPhysicsWorld const& world)
    : ZKWaterSurfaceFinder(entities, *world.getWorld())
{
}

ZKWaterSurfaceFinder::ZKWaterSurfaceFinder(IZKEntityMgr const& entities, hkpWorld& world)
    : mRays(world, entities)
{
}

ZKUVector3 ZKWaterSurfaceFinder::findSurfaceFromPoint(ZKUVector3 const& point, float& depth)
{
    depth = kSearchHeight;
    // Hits left from the last search would otherwise pass for a surface.
    mHits.clear();
    mRays.castRay(kCollisionLayerWaterSurface, point, point + ZKUVector3(0.0f, kSearchHeight, 0.0f), &mHits);
    if (mHits.empty())
    {
        return point;
    }
    // The fraction is a share of the ray: 0.25 of 10 gives a depth of 2.5.
    depth = kSearchHeight * mHits.front().fraction;
    return mHits.front().position;
}
