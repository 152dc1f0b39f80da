/*
 * Checks where rays that start inside an ellipsoid leave its surface, and that rays starting
 * outside it report no hit. Each table row goes through castRay in a shared helper, which compares
 * t only when a hit is expected. The result t is a fraction of the vector from start to target and
 * may exceed 1: aiming from the centre at a point halfway to the surface gives 2.
 */
#include "core/math/ZKUBoundaryEllipsoid.h"

#include <gtest/gtest.h>

namespace
{
struct RayCase
{
    ZKUVector3 from;
    ZKUVector3 to;
    bool hit;
    float t;
};

void expectRays(ZKUBoundaryEllipsoid const& ellipsoid, std::initializer_list<RayCase> cases)
{
    for (RayCase const& c : cases)
    {
        float t = -1.0f;
        EXPECT_EQ(ellipsoid.castRay(c.from, c.to, t), c.hit)
            << "to " << c.to.x << " " << c.to.y << " " << c.to.z;
        if (c.hit)
        {
            EXPECT_NEAR(t, c.t, 1e-5f) << "to " << c.to.x << " " << c.to.y << " " << c.to.z;
        }
    }
}

TEST(ZKUBoundaryEllipsoidTest, RaysLeaveAtTheSurface)
{
    // Semi-axes 4 along the (horizontal) direction +X, 2 across it and 1 vertical, centred at (0, 1, 0).
    ZKUBoundaryEllipsoid ellipsoid;
    // The sizes are full lengths, halved to get the semi-axes, and the direction's y of 5 has no
    // effect on the shape.
    ellipsoid.init({0, 1, 0}, {1, 5, 0}, 8.0f, 4.0f, 2.0f, false, 0.0f);
    ZKUVector3 const centre(0, 1, 0);
    expectRays(ellipsoid, {
                              {centre, {4, 1, 0}, true, 1.0f},
                              {centre, {-2, 1, 0}, true, 2.0f},
                              {centre, {0, 1, 2}, true, 1.0f},
                              {centre, {0, 2, 0}, true, 1.0f},
                              {centre, {0, -1, 0}, true, 0.5f},
                              {{2, 1, 0}, {4, 1, 0}, true, 1.0f},
                              {{5, 1, 0}, {0, 1, 0}, false, 0.0f},
                              {{0, 1, 2.5f}, {0, 1, 0}, false, 0.0f},
                          });
}

TEST(ZKUBoundaryEllipsoidTest, FloorClipStopsRaysGoingDown)
{
    ZKUBoundaryEllipsoid ellipsoid;
    // The clip is a floor at y = 0.5: the downward ray covers 2 units from y = 1 and stops after
    // 0.5, so t = 0.25 instead of 0.5. A start at y = 0.4 is within the ellipsoid but under the
    // floor, so it counts as outside.
    ellipsoid.init({0, 1, 0}, {0, 0, -1}, 8.0f, 4.0f, 2.0f, true, 0.5f);
    ZKUVector3 const centre(0, 1, 0);
    expectRays(ellipsoid, {
                              {centre, {0, -1, 0}, true, 0.25f},
                              {centre, {0, 2, 0}, true, 1.0f},
                              {centre, {0, 1, -4}, true, 1.0f},
                              {{0, 0.4f, 0}, {0, 2, 0}, false, 0.0f},
                          });
}

TEST(ZKUBoundaryEllipsoidTest, DefaultIsTheUnitSphere)
{
    expectRays(ZKUBoundaryEllipsoid(),
               {{{0, 0, 0}, {0.5f, 0, 0}, true, 2.0f}, {{0, -2, 0}, {0, 0, 0}, false, 0}});
}
} // namespace
