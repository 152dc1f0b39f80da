/*
 * Builds small navigation representations from circles, ledge edges, teleport ids and climb ids,
 * and checks which bridges join the shapes. An edge first becomes a feeler owned by the ground
 * circle behind it; regeneration then runs the feelers against a fake ray cast and turns a hit on
 * lower ground into a bridge. Teleports and climbs need no feeler, since shapes name each other by
 * id. A bridge shows both as a bridge segment and as connections between shapes, so the tests look
 * at both. Shapes must be added before the edge, and discs before regeneration.
 */
#include "core/math/ZKULineSegment.h"
#include "navigation/NavTestSupport.h"
#include "navigation/ZKPathingBias.h"
#include "navigation/ZKNavRoute.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

// A ledge: an upper floor at height 2 whose east edge runs along x = 2, with lower ground and a
// pond to the east.
class ZKNavBridgeTest : public NavTest
{
protected:
    ZKNavBridgeTest() { mTerrain.setRayCast(&mRayCast); }

    // The upper floor's east edge, running north to south so that the feeler points east.
    void addLedgeEdge(float length = 2.0f)
    {
        // The segment takes a start and a direction, not two end points: the default length runs
        // from z = 1 to z = -1, with its middle at z = 0 in line with the circles.
        ZKULineSegment const edge({2, 2, length / 2}, {0, 0, -length});
        mRep.constructNavFeelers(edge, 2.0f, ZKUTransform(), true);
    }
    void ground(ZKUVector3 const& centre, float radius, eZKSurfaceType surface = kSurfaceTypeDirt,
                ZKEntityHandle entity = {})
    {
        mRayCast.discs.push_back({centre, radius, surface, entity});
    }

    NavFakeRayCast mRayCast;
};

TEST_F(ZKNavBridgeTest, FeelersSitOnInteractableGroundAndPointAwayFromItsCentre)
{
    add({.centre = {0, 2, 0}, .radius = 2.5f});
    // This edge differs from the next one in length alone: 0.4 is too short for a feeler, 2 is
    // enough.
    addLedgeEdge(0.4f);
    EXPECT_EQ(mRep.getFeelerListSize(), 0);

    addLedgeEdge();
    ASSERT_EQ(mRep.getFeelerListSize(), 1);
    ZKNavFeeler const& feeler = *mRep.getFeelerList(0);
    EXPECT_EQ(feeler.mOwner, mRep.getNavigatibleRep()[0]);
    EXPECT_NEAR(feeler.mDirection.x, 1.0f, 1e-5f);
    // The feeler has length 2, but its hook gains 2 * 0.7071 = 1.414 in x, the share of a 45
    // degree slope, and comes to about 3.414.
    EXPECT_NEAR(feeler.mHook.x, 2.0f + 2.0f * 0.70710677f, 1e-5f);

    // The same edge again attaches the feeler it already has.
    addLedgeEdge();
    EXPECT_EQ(mRep.getFeelerListSize(), 1);

    // An edge over no interactable ground, or whose ground lies ahead of it, makes none.
    ZKNavigationRep rep(&mPool, mBus);
    // Both circles hold the edge's middle (2, 2, 0), each 2 away with radius 2.5. The first fails
    // because it is not interactable, the second because its centre at x = 4 is on the side the
    // feeler points to.
    add(rep, {.centre = {0, 2, 0}, .radius = 2.5f, .interactable = false});
    add(rep, {.centre = {4, 2, 0}, .radius = 2.5f});
    rep.constructNavFeelers(ZKULineSegment({2, 2, 1}, {0, 0, -2}), 2.0f, ZKUTransform(), true);
    EXPECT_EQ(rep.getFeelerListSize(), 0);
}

TEST_F(ZKNavBridgeTest, FeelersBridgeDownToGroundOrIntoWater)
{
    struct Case
    {
        eZKSurfaceType surface;
        eNavShapeType landingType;
        eNavRepBridgeType bridge;
    } const cases[] = {{kSurfaceTypeDirt, kNavShapeLand, kNavBridgeJump},
                       {kSurfaceTypeWater, kNavShapeWater, kNavBridgeWater}};
    for (Case const& c : cases)
    {
        ZKNavigationRep rep(&mPool, mBus);
        NavFakeRayCast rayCast;
        // The disc spans x = 1 to 9 and so lies under the hook. Its height of -0.5 differs from
        // the landing circle's 0, which shows that the bridge ends at the ray's hit and not at the
        // circle's centre.
        rayCast.discs.push_back({{5, -0.5f, 0}, 4.0f, c.surface, {}});
        ZKNavFeelerTerrainCollisionOperator terrain;
        terrain.setRayCast(&rayCast);
        ZKNavShape* const upper = add(rep, {.centre = {0, 2, 0}, .radius = 2.5f});
        ZKNavShape* const lower = add(rep, {.centre = {5, 0, 0}, .radius = 2.0f, .type = c.landingType});
        rep.constructNavFeelers(ZKULineSegment({2, 2, 1}, {0, 0, -2}), 2.0f, ZKUTransform(), true);
        rep.regenerateNavRep(terrain);

        ASSERT_EQ(rep.getBridgeSegments().size(), 1u);
        ZKNavRepBridge const& bridge = *rep.getBridgeSegments()[0];
        EXPECT_EQ(bridge.mType, c.bridge);
        EXPECT_EQ(bridge.mFrom, upper);
        EXPECT_EQ(bridge.mTo, lower);
        EXPECT_FLOAT_EQ(bridge.mEnd.y, -0.5f);
        EXPECT_EQ(rayCast.layers.front(), kCollisionLayerNavFeeler);
        // The circles are 5 apart and their radii add up to 4.5, so no overlap explains these
        // connections: they come from the bridge.
        EXPECT_TRUE(upper->dupConnection(lower->mIndex));
        EXPECT_TRUE(lower->dupConnection(upper->mIndex));
    }
}

TEST_F(ZKNavBridgeTest, FeelersMakeNoJumpWithinOneFloorAndIgnoreBuildPreviews)
{
    IZKEntity& preview = spawn(31);
    preview.setProperty(kPreviewBuildItemToken, true, kAllocBucketGeneral);
    // The preview's disc lies above the dirt; a bridge landing on it would end at height 1, not at
    // -0.5.
    ground({5, 1, 0}, 1.0f, kSurfaceTypeWater, handle(31));
    ground({5, -0.5f, 0}, 4.0f);

    ZKNavShape* const upper = add({.centre = {0, 2, 0}, .radius = 2.5f});
    ZKNavShape* const lower = add({.centre = {5, 0, 0}, .radius = 2.0f});
    addLedgeEdge();
    regenerate();
    ASSERT_EQ(mRep.getBridgeSegments().size(), 1u);
    EXPECT_EQ(mRep.getBridgeSegments()[0]->mType, kNavBridgeJump);
    EXPECT_FLOAT_EQ(mRep.getBridgeSegments()[0]->mEnd.y, -0.5f);

    // Ground below that overlaps the feeler's own shape is the same floor: no bridge.
    ZKNavigationRep rep(&mPool, mBus);
    add(rep, {.centre = {0, 2, 0}, .radius = 2.5f});
    // The centres are 4 apart in plan, less than the 4.5 of both radii. The dirt disc is still in
    // mRayCast, so the missing bridge is not due to missing ground.
    add(rep, {.centre = {4, 1, 0}, .radius = 2.0f});
    rep.constructNavFeelers(ZKULineSegment({2, 2, 1}, {0, 0, -2}), 2.0f, ZKUTransform(), true);
    rep.regenerateNavRep(mTerrain);
    EXPECT_TRUE(rep.getBridgeSegments().empty());
    (void)upper;
    (void)lower;
}

TEST_F(ZKNavBridgeTest, TeleportsAreTwoWayOnlyWhenMutual)
{
    for (bool const mutual : {true, false})
    {
        ZKNavigationRep rep(&mPool, mBus);
        ZKURefCountedPtr<IZKPropertyVector> const toB = ids({2});
        ZKURefCountedPtr<IZKPropertyVector> const toA = ids({1});
        ZKUVector3 const east(1, 0, 0);
        // The first shape names id 2 before a shape has that id, so the order of adding must not
        // matter to the match.
        rep.addNavShape({0, 0, 0}, 1.0f, toB, nullptr, &east, {}, {}, false, false, kNavShapeLand, true, 1, -1, 2, 0,
                        0.0f, false);
        rep.addNavShape({20, 0, 0}, 1.0f, mutual ? toA : nullptr, nullptr, nullptr, {}, {}, false, false,
                        kNavShapeLand, true, 2, -1, 2, 0, 0.0f, false);
        rep.regenerateNavRep(mTerrain);
        ZKNavShape const& a = *rep.getNavigatibleRep()[0];
        ZKNavShape const& b = *rep.getNavigatibleRep()[1];
        ASSERT_EQ(rep.getBridgeSegments().size(), 1u) << mutual;
        EXPECT_EQ(rep.getBridgeSegments()[0]->mType, kNavBridgeTeleport);
        EXPECT_EQ(rep.getBridgeSegments()[0]->mDirected, !mutual);
        EXPECT_TRUE(a.dupConnection(b.mIndex));
        EXPECT_EQ(b.dupConnection(a.mIndex), mutual);
        EXPECT_EQ(*a.mTeleportDirection, east);
    }
}

TEST_F(ZKNavBridgeTest, ClimbBridgesJoinBothWaysAndFindTheTreeWhicheverComesFirst)
{
    ZKURefCountedPtr<IZKPropertyVector> const up = ids({8});
    mRep.addTreeInfo({0, 0, 3}, 0.4f);
    mRep.addNavShape({0, 0, 0}, 1.0f, nullptr, up, nullptr, {}, {}, false, false, kNavShapeLand, true, -1, 7, 2, 0,
                     0.0f, false);
    mRep.addNavShape({0, 4, 3.5f}, 0.5f, nullptr, nullptr, nullptr, {}, {}, false, false, kNavShapeLand, true, -1, 8,
                     2, 0, 0.0f, false);
    regenerate();
    ZKNavShape const& foot = *mRep.getNavigatibleRep()[0];
    ZKNavShape const& branch = *mRep.getNavigatibleRep()[1];
    // The foot names climb id 8 and the branch names nothing, yet the bridge joins both ways,
    // unlike a one-sided teleport.
    ASSERT_EQ(mRep.getBridgeSegments().size(), 1u);
    EXPECT_EQ(mRep.getBridgeSegments()[0]->mType, kNavBridgeClimb);
    EXPECT_TRUE(foot.dupConnection(branch.mIndex));
    EXPECT_TRUE(branch.dupConnection(foot.mIndex));
    EXPECT_TRUE(foot.mHasTree);
    EXPECT_TRUE(branch.mHasTree);
    EXPECT_FLOAT_EQ(branch.mTreeRadius, 0.4f);

    // A tree added after the shape still reaches it.
    mRep.addTreeInfo({0, 0, 30}, 0.6f);
    mRep.addNavShape({0, 0, 28}, 1.0f, nullptr, nullptr, nullptr, {}, {}, false, false, kNavShapeLand, true, -1, 9,
                     2, 0, 0.0f, false);
    // The radius is there without a regeneration. The tree at z = 30 is 2 away from this shape,
    // the one at z = 3 is 25 away.
    EXPECT_FLOAT_EQ(mRep.getNavigatibleRep()[2]->mTreeRadius, 0.6f);
}
