/*
 * Checks how a set of spheres and boxes answers questions about a frustum, its centre, its largest
 * part, drawing, collecting and cloning. The tests build a ZKRMeshBounds with addSphere and
 * addBox, and the tests of culling, drawing and collecting also pass a transform that says where
 * the volumes stand in the world. Culling and containment share one orthographic frustum and a few
 * constant volumes placed inside it, outside it or across its edge. Drawing goes to a recording
 * object, so the shapes can be compared as numbers.
 */
#include "render/ZKRMeshBounds.h"

#include "console/MTX.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTransform.h"
#include "render/RecordingShapeDraw.h"
#include "render/ZKRFrustum.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// x and y within [-1, 1], z from -1 to -10.
ZKRFrustum orthographicFrustum()
{
    // The arguments after the matrix are top, bottom, left, right, near and far. Near and far are
    // positive distances, but the view looks along negative z, so 1 and 10 become z -1 and -10.
    Mtx44 m;
    C_MTXOrtho(m, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
    return ZKRFrustum(
        ZKUTransform(ZKUMatrix(m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3],
                               m[2][0], m[2][1], m[2][2], m[2][3], m[3][0], m[3][1], m[3][2], m[3][3])));
}

ZKUTransform moveBy(ZKUVector3 const& offset)
{
    ZKUTransform t;
    t.setTranslation(offset);
    return t;
}

void expectBoundsVector(ZKUVector3 const& actual, ZKUVector3 const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

ZKRSphere const kSphereInside({0.0f, 0.0f, -5.0f}, 0.5f);
ZKRSphere const kSphereOutside({0.0f, 0.0f, 5.0f}, 0.5f);
// The three numbers after the centre are full edge lengths, not half extents. This box covers x
// from -0.5 to 0.5, and kBoxAcrossEdge covers 0.5 to 1.5, so the frustum's side at x = 1 cuts it.
ZKRAABox const kBoxInside({0.0f, 0.0f, -5.0f}, 1.0f, 1.0f, 1.0f);
ZKRAABox const kBoxOutside({5.0f, 0.0f, -5.0f}, 1.0f, 1.0f, 1.0f);
ZKRAABox const kBoxAcrossEdge({1.0f, 0.0f, -5.0f}, 1.0f, 1.0f, 1.0f);
} // namespace

TEST(ZKRMeshBoundsTest, BoundsWithoutVolumesAreNeverCulledAndLieInside)
{
    ZKRMeshBounds const bounds;
    ZKRFrustum const frustum = orthographicFrustum();
    // With no volumes nothing can be found outside, so an empty set counts as visible and as
    // inside at once.
    EXPECT_FALSE(bounds.isCulled(frustum, ZKUTransform::identity()));
    EXPECT_TRUE(bounds.isStrictlyInsideFrustum(frustum, ZKUTransform::identity()));
    EXPECT_EQ(bounds.getMaxRadiusOfSubBounds(), 0.0f);
    expectBoundsVector(bounds.getCenter(), {0.0f, 0.0f, 0.0f});
}

TEST(ZKRMeshBoundsTest, CulledOnlyWhenEveryVolumeIsOutsideAndInsideOnlyWhenEveryOneIs)
{
    struct Case
    {
        std::vector<ZKRSphere> spheres;
        std::vector<ZKRAABox> boxes;
        bool culled;
        bool inside;
    };
    // The two answers are not opposites. A box across the edge, or one volume inside and another
    // outside, gives false for both, so the caller still has to draw and clip.
    Case const cases[] = {
        {{kSphereOutside}, {kBoxInside}, false, false},
        {{kSphereOutside}, {kBoxOutside}, true, false},
        {{kSphereInside}, {kBoxOutside}, false, false},
        {{}, {kBoxOutside, kBoxOutside}, true, false},
        {{kSphereOutside}, {}, true, false},
        {{kSphereInside}, {kBoxInside}, false, true},
        {{}, {kBoxAcrossEdge}, false, false},
    };
    ZKRFrustum const frustum = orthographicFrustum();
    for (Case const& c : cases)
    {
        ZKRMeshBounds bounds;
        for (ZKRSphere const& s : c.spheres)
        {
            bounds.addSphere(s);
        }
        for (ZKRAABox const& b : c.boxes)
        {
            bounds.addBox(b);
        }
        EXPECT_EQ(bounds.isCulled(frustum, ZKUTransform::identity()), c.culled);
        EXPECT_EQ(bounds.isStrictlyInsideFrustum(frustum, ZKUTransform::identity()), c.inside);
    }
}

TEST(ZKRMeshBoundsTest, VolumesAreTestedWhereTheTransformPutsThem)
{
    ZKRMeshBounds bounds;
    bounds.addSphere(kSphereOutside);
    ZKRFrustum const frustum = orthographicFrustum();
    EXPECT_TRUE(bounds.isCulled(frustum, ZKUTransform::identity()));
    // The sphere's own centre is at z 5. Moved by -10 it stands at -5 and reaches from -5.5 to
    // -4.5, well within the frustum.
    EXPECT_FALSE(bounds.isCulled(frustum, moveBy({0.0f, 0.0f, -10.0f})));
    EXPECT_TRUE(bounds.isStrictlyInsideFrustum(frustum, moveBy({0.0f, 0.0f, -10.0f})));
}

TEST(ZKRMeshBoundsTest, TheCentreLiesBetweenTheVolumesWhateverTheirSizeAndFollowsAdditions)
{
    ZKRMeshBounds bounds;
    bounds.addSphere(ZKRSphere({2.0f, 0.0f, 0.0f}, 5.0f));
    bounds.addSphere(ZKRSphere({4.0f, 0.0f, 0.0f}, 0.1f));
    // The radii 5 and 0.1 carry no weight: the centre is (2 + 4) / 2 = 3.
    expectBoundsVector(bounds.getCenter(), {3.0f, 0.0f, 0.0f});
    bounds.addBox(ZKRAABox({3.0f, 6.0f, 0.0f}, 1.0f, 1.0f, 1.0f));
    // A plain mean of the three centres would give y = 6 / 3 = 2 exactly, which the strict
    // comparison rejects.
    EXPECT_GT(bounds.getCenter().y, 2.0f);
}

TEST(ZKRMeshBoundsTest, TheLargestSubBoundIsTheLargestRadiusOrHalfExtent)
{
    ZKRMeshBounds bounds;
    bounds.addSphere(ZKRSphere({0.0f, 0.0f, 0.0f}, 2.5f));
    EXPECT_EQ(bounds.getMaxRadiusOfSubBounds(), 2.5f);
    bounds.addBox(ZKRAABox({0.0f, 0.0f, 0.0f}, 2.0f, 4.0f, 6.0f));
    // The longest edge, 6, counts as its half, 3, which beats the sphere's radius of 2.5.
    EXPECT_EQ(bounds.getMaxRadiusOfSubBounds(), 3.0f);
}

TEST(ZKRMeshBoundsTest, DrawingShowsEveryVolumeMovedInRedWithBoxesAtFullSize)
{
    ZKRMeshBounds bounds;
    bounds.addBox(ZKRAABox({0.0f, 0.0f, 0.0f}, 2.0f, 4.0f, 6.0f));
    bounds.addSphere(ZKRSphere({1.0f, 0.0f, 0.0f}, 0.5f));
    RecordingShapeDraw shapes;
    bounds.draw(shapes, moveBy({0.0f, 10.0f, 0.0f}));
    ASSERT_EQ(shapes.boxes.size(), 1u);
    ASSERT_EQ(shapes.spheres.size(), 1u);
    expectBoundsVector(shapes.boxes[0].size, {2.0f, 4.0f, 6.0f});
    expectBoundsVector(shapes.boxes[0].centre, {0.0f, 10.0f, 0.0f});
    expectBoundsVector(shapes.spheres[0].centre, {1.0f, 10.0f, 0.0f});
    // A recorded sphere carries its radius in size.x, while a recorded box carries its full edge
    // lengths.
    EXPECT_EQ(shapes.spheres[0].size.x, 0.5f);
    EXPECT_EQ(shapes.boxes[0].colour, ZKUColor::kRed);
    EXPECT_EQ(shapes.spheres[0].colour, ZKUColor::kRed);
}

TEST(ZKRMeshBoundsTest, WorldSpaceBoundsAreAddedMovedAndAClonesIsAnEqualCopy)
{
    ZKRMeshBounds bounds;
    bounds.addSphere(ZKRSphere({1.0f, 0.0f, 0.0f}, 0.5f));
    bounds.addBox(ZKRAABox({0.0f, 0.0f, 0.0f}, 2.0f, 2.0f, 2.0f));
    ZKRMeshBounds collected;
    // This sphere is there beforehand to show that collecting appends: it keeps index 0 and the
    // moved sphere lands at index 1.
    collected.addSphere(ZKRSphere({-7.0f, 0.0f, 0.0f}, 1.0f));
    EXPECT_TRUE(bounds.collectWorldSpaceBounds(moveBy({0.0f, 0.0f, 3.0f}), collected));
    ASSERT_EQ(collected.getSpheres().size(), 2u);
    ASSERT_EQ(collected.getBoxes().size(), 1u);
    expectBoundsVector(collected.getSpheres()[1].getPos(), {1.0f, 0.0f, 3.0f});
    expectBoundsVector(collected.getBoxes()[0].getPos(), {0.0f, 0.0f, 3.0f});

    // The caller owns what clone returns. The cast to a reference below throws if the copy is of
    // another type.
    std::unique_ptr<IZKRMeshBounds> const copy(bounds.clone());
    auto const& clone = dynamic_cast<ZKRMeshBounds const&>(*copy);
    ASSERT_EQ(clone.getSpheres().size(), 1u);
    ASSERT_EQ(clone.getBoxes().size(), 1u);
    expectBoundsVector(clone.getCenter(), bounds.getCenter());
}
