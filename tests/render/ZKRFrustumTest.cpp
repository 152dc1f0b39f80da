/*
 * Tests a view frustum taken from a projection matrix: its planes, its corners and the questions
 * asked of them. Two helper frusta with simple numbers, one perspective and one orthographic, let
 * the expected values be worked out by hand. Plane distances are positive inside, and the sphere
 * and box tests build on them, answering only when a volume lies wholly on one side. The rest
 * covers shortening the frustum by moving its corners and cutting it with shadow boxes.
 */
#include "render/ZKRFrustum.h"

#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTransform.h"
#include "render/ZKRAABox.h"
#include "render/ZKRPointCloud.h"
#include "render/ZKRSphere.h"

#include "console/MTX.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
ZKUTransform fromRows(Mtx44 const m)
{
    // Hands the entries over row by row, so element (r, c) of the console matrix keeps its place.
    return ZKUTransform(ZKUMatrix(m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3],
                                  m[2][0], m[2][1], m[2][2], m[2][3], m[3][0], m[3][1], m[3][2], m[3][3]));
}

// Looking down -z from the origin, 90 degrees each way, from z = -1 to z = -100.
ZKRFrustum perspective()
{
    Mtx44 m;
    // The arguments are top, bottom, left, right, near and far, with near and far as positive
    // distances along -z.
    C_MTXFrustum(m, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 100.0f);
    return ZKRFrustum(fromRows(m));
}

// x and y within [-1, 1], z from -1 to -10.
ZKRFrustum orthographic()
{
    Mtx44 m;
    C_MTXOrtho(m, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
    return ZKRFrustum(fromRows(m));
}

void expectFrustumVector(ZKUVector3 const& actual, ZKUVector3 const& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
} // namespace

TEST(ZKRFrustumTest, AnOrthographicMatrixGivesTheClipPlanesOfTheConsole)
{
    ZKRFrustum const frustum = orthographic();
    // The console's clip depth runs from -w at the near plane to 0 at the far plane. Planes taken
    // for a range of -w to w would put the far one in the wrong place.
    EXPECT_NEAR(frustum.getPlane(ZKRFrustum::kNear).signedDist({0.0f, 0.0f, -1.0f}), 0.0f, 1e-5f);
    // Distances are in world units: from z = -3 it is 2 to the near plane at -1 and 7 to the far
    // plane at -10.
    EXPECT_NEAR(frustum.getPlane(ZKRFrustum::kNear).signedDist({0.0f, 0.0f, -3.0f}), 2.0f, 1e-5f);
    EXPECT_NEAR(frustum.getPlane(ZKRFrustum::kFar).signedDist({0.0f, 0.0f, -10.0f}), 0.0f, 1e-5f);
    EXPECT_NEAR(frustum.getPlane(ZKRFrustum::kFar).signedDist({0.0f, 0.0f, -3.0f}), 7.0f, 1e-5f);
    EXPECT_NEAR(frustum.getPlane(ZKRFrustum::kLeft).signedDist({0.0f, 0.0f, -3.0f}), 1.0f, 1e-5f);
}

TEST(ZKRFrustumTest, ABottomRowOfSquaredLengthAtTheLimitIsAPerspective)
{
    float x = 0.009f;
    // Steps one float at a time to the first value whose rounded square is no longer under the
    // limit. Writing 0.01 would leave it to rounding on which side the square falls.
    while (x * x < 0.0001f)
    {
        x = std::nextafter(x, 1.0f);
    }
    // The float just before it, so the two cases differ by the smallest possible step and still
    // take different branches.
    float const below = std::nextafter(x, 0.0f);
    ASSERT_LT(below * below, 0.0001f);
    struct Case
    {
        float rowX;
        ZKUVector3 farNormal;
    };
    // Read as a perspective, the far plane faces against the bottom row, which is -x here.
    // Otherwise it comes from the depth row and faces -z.
    for (Case const& c : {Case{x, {-1.0f, 0.0f, 0.0f}}, Case{below, {0.0f, 0.0f, -1.0f}}})
    {
        ZKUMatrix const m(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.5f, c.rowX,
                          0.0f, 0.0f, 1.0f);
        expectFrustumVector(ZKRFrustum(ZKUTransform(m)).getPlane(ZKRFrustum::kFar).getNormal(), c.farNormal);
    }
}

TEST(ZKRFrustumTest, CornersOfAPerspective)
{
    ZKUVector3 corners[8];
    ASSERT_TRUE(perspective().getPoints(corners));
    // Near corners come first and far ones after them in the same order, so corners i and i + 4
    // share a side edge. The tightening test relies on this.
    ZKUVector3 const expected[8] = {{1.0f, -1.0f, -1.0f},       {1.0f, 1.0f, -1.0f},
                                    {-1.0f, 1.0f, -1.0f},       {-1.0f, -1.0f, -1.0f},
                                    {100.0f, -100.0f, -100.0f}, {100.0f, 100.0f, -100.0f},
                                    {-100.0f, 100.0f, -100.0f}, {-100.0f, -100.0f, -100.0f}};
    for (int i = 0; i < 8; ++i)
    {
        expectFrustumVector(corners[i], expected[i], 0.01f);
    }
    EXPECT_TRUE(perspective().isSphereStrictlyOutside({0.0f, 0.0f, -0.5f}, 0.1f))
        << "between eye and near plane";
}

TEST(ZKRFrustumTest, StrictTestsLeaveTouchingAndStraddlingVolumesUndecided)
{
    ZKRFrustum const ortho = orthographic();
    // The left plane is at x = -1, so the signed distance of the centre is -1. Adding the radius
    // gives exactly 0, which is not below 0 and so not outside; subtracting it gives -2, so not
    // inside either.
    ZKRSphere const touching({-2.0f, 0.0f, -5.0f}, 1.0f);
    EXPECT_FALSE(ortho.isSphereStrictlyOutside(touching));
    EXPECT_FALSE(ortho.isSphereStrictlyInside(touching));
    EXPECT_TRUE(ortho.isSphereStrictlyOutside({-2.5f, 0.0f, -5.0f}, 1.0f));
    EXPECT_TRUE(ortho.isSphereStrictlyInside({0.0f, 0.0f, -5.0f}, 0.5f));

    ZKRFrustum const view = perspective();
    struct Case
    {
        ZKRAABox box;
        bool outside;
        bool inside;
    };
    // The second box straddles the far plane. The third has its centre at x - z = -10, beyond the
    // left plane, which runs along x = z. The last one lies behind the eye.
    Case const cases[] = {
        {ZKRAABox({0.0f, 0.0f, -50.0f}, 4.0f, 4.0f, 4.0f), false, true},
        {ZKRAABox({0.0f, 0.0f, -100.0f}, 4.0f, 4.0f, 4.0f), false, false},
        {ZKRAABox({-105.0f, 0.0f, -95.0f}, 4.0f, 4.0f, 4.0f), true, false},
        {ZKRAABox({0.0f, 0.0f, 5.0f}, 4.0f, 4.0f, 4.0f), true, false},
    };
    for (Case const& c : cases)
    {
        EXPECT_EQ(view.isBoxStrictlyOutside(c.box), c.outside);
        EXPECT_EQ(view.isBoxStrictlyInside(c.box), c.inside);
    }
}

TEST(ZKRFrustumTest, TighteningMovesCornersAlongTheSideEdges)
{
    ZKRFrustum const view = perspective();
    ZKUVector3 corners[8];
    ASSERT_TRUE(view.getPoints(corners));
    ZKUVector3 moved[8];
    std::copy(corners, corners + 8, moved);

    // The frustum is 99 deep, so a limit of 200 changes nothing.
    view.tightenFarPlane(moved, 200.0f);
    view.tightenNearPlane(moved, 1000.0f, 0.0f);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(moved[i], corners[i]) << "too long a limit and a near corner below the elevation";
    }

    // The limit is a depth behind the near plane, not a length along the edge: 49.5 is half of 99,
    // so the far corners move to the middle of their edges.
    view.tightenFarPlane(moved, 49.5f);
    for (int i = 0; i < 4; ++i)
    {
        expectFrustumVector(moved[i + 4], (corners[i] + corners[i + 4]) * 0.5f, 0.01f);
    }

    // Undoes the shortened far side, so the near corners are moved on the full frustum.
    std::copy(corners, corners + 8, moved);
    // No corner lies below -200 and 1000 is longer than any edge, so the near corners go as far as
    // they may: 99 hundredths of the way, which keeps them apart from the far ones.
    view.tightenNearPlane(moved, 1000.0f, -200.0f);
    for (int i = 0; i < 4; ++i)
    {
        expectFrustumVector(moved[i], corners[i + 4] * 0.99f + corners[i] * 0.01f, 0.01f);
    }
}

TEST(ZKRFrustumTest, ShadowBoxesThroughTheOriginCountWholeAndOthersCutTheFrustum)
{
    ZKRFrustum const view = perspective();
    ZKRAABox const throughOrigin({0.0f, 0.0f, -50.0f}, 20.0f, 20.0f, 120.0f);
    ZKRAABox const beside({30.0f, 0.0f, -50.0f}, 10.0f, 10.0f, 10.0f);

    ZKRPointCloud picked;
    ZKRPointCloud expected;
    // This box contains the origin, so the general call has to give what the static one gives; the
    // box beside it gets the dynamic treatment.
    EXPECT_TRUE(view.getIntersection(throughOrigin, picked));
    EXPECT_TRUE(view.getIntersectionForStaticShadowBox(throughOrigin, expected));
    EXPECT_EQ(picked.getPoints(), expected.getPoints());

    // The expected cloud is emptied by hand and the picked one is not, so the match below also
    // needs getIntersection to drop earlier points.
    expected.reset();
    EXPECT_TRUE(view.getIntersection(beside, picked));
    EXPECT_TRUE(view.getIntersectionForDynamicShadowBox(beside, expected));
    EXPECT_EQ(picked.getPoints(), expected.getPoints());
    EXPECT_NE(picked.getPoints().size(), 0u);

    ZKRAABox const behind({0.0f, 500.0f, 0.0f}, 20.0f, 20.0f, 20.0f);
    EXPECT_FALSE(view.getIntersection(behind, picked));
    // A failed intersection leaves no points of the previous box behind.
    EXPECT_TRUE(picked.isEmpty());
}

TEST(ZKRFrustumTest, AStaticShadowBoxInsideTheViewGivesItsCorners)
{
    ZKRAABox const box({0.0f, 0.0f, -50.0f}, 4.0f, 4.0f, 4.0f);
    ZKRPointCloud cloud;
    ASSERT_TRUE(perspective().getIntersectionForStaticShadowBox(box, cloud));
    ZKRPointCloud corners;
    // Assigning a box to a cloud fills it with the corners of the box.
    corners = box;
    EXPECT_EQ(cloud.getPoints(), corners.getPoints());
}

TEST(ZKRFrustumTest, SphereTestsAgreeWithTheirPlanesWhicheverWayTheFrustumWasMade)
{
    // A frustum set again keeps no trace of its earlier planes.
    ZKRFrustum reused = orthographic();
    Mtx44 m;
    C_MTXFrustum(m, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 100.0f);
    reused.fromTransform(fromRows(m));
    for (ZKRFrustum const& frustum : {ZKRFrustum(), perspective(), orthographic(), reused})
    {
        // Walks a 7 x 7 x 7 grid with x and y from -6 to 6 and z from 0 to -18, which passes
        // through both ends of the orthographic frustum. For example, i = 100 gives 2, 0 and 2, so
        // the centre (-2, -6, -6).
        for (int i = 0; i < 343; ++i)
        {
            ZKUVector3 const centre(2.0f * static_cast<float>(i % 7 - 3),
                                    2.0f * static_cast<float>(i / 7 % 7 - 3),
                                    -3.0f * static_cast<float>(i / 49));
            for (float radius : {0.0f, 0.5f, 3.0f})
            {
                // Works the answer out plane by plane: one plane with the whole sphere behind it
                // makes it outside, one plane it reaches across keeps it from being inside. A
                // sphere that just touches a plane counts as neither.
                bool outside = false;
                bool crossing = false;
                for (int plane = 0; plane < ZKRFrustum::kPlaneCount; ++plane)
                {
                    float const dist = frustum.getPlane(plane).signedDist(centre);
                    outside = outside || dist + radius < 0.0f;
                    crossing = crossing || dist - radius < 0.0f;
                }
                EXPECT_EQ(frustum.isSphereStrictlyOutside(centre, radius), outside) << i << " r " << radius;
                EXPECT_EQ(frustum.isSphereStrictlyInside(centre, radius), !crossing) << i << " r " << radius;
            }
        }
    }
}
