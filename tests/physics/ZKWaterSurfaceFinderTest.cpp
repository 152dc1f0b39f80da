// The water surface above a point, found by a ray straight up on the water-surface layer.
#include "PhysicsTestSupport.h"

#include "physics/havok/ZKWaterSurfaceFinder.h"

#include <gtest/gtest.h>

TEST_F(PhysicsTest, TheSurfaceFinderMeasuresTheDepthUpToTheSurfaceWithinItsReach)
{
    // A pond's surface: a thin fixed slab whose underside lies at y = 0, marked as water.
    hkpRigidBody* const surface =
        addBody(new hkpBoxShape({4.0f, 0.05f, 4.0f, 0.0f}, 0.0f), {0.0f, 0.05f, 0.0f, 0.0f},
                hkpMotion::MOTION_FIXED, kCollisionLayerWaterSurface);
    surface->addProperty(kSurfaceTypeProperty, hkpPropertyValue(4));
    ZKWaterSurfaceFinder finder(mManager, mWorld);
    struct Case
    {
        ZKUVector3 point;
        ZKUVector3 found;
        float depth;
    };
    Case const cases[] = {
        {{1.0f, -2.5f, 1.0f}, {1.0f, 0.0f, 1.0f}, 2.5f},
        // Beside the pond, and deeper than the search reaches: the point itself, depth 10.
        {{9.0f, -2.5f, 0.0f}, {9.0f, -2.5f, 0.0f}, ZKWaterSurfaceFinder::kSearchHeight},
        {{0.0f, -12.0f, 0.0f}, {0.0f, -12.0f, 0.0f}, ZKWaterSurfaceFinder::kSearchHeight},
    };
    for (Case const& c : cases)
    {
        float depth = -1.0f;
        ZKUVector3 const found = finder.findSurfaceFromPoint(c.point, depth);
        EXPECT_NEAR(depth, c.depth, 1e-4f) << c.point.y;
        EXPECT_NEAR(found.x, c.found.x, 1e-4f);
        EXPECT_NEAR(found.y, c.found.y, 1e-4f);
        EXPECT_NEAR(found.z, c.found.z, 1e-4f);
    }
}
