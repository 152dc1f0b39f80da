/*
 * Exercises the navigation shape store through its public calls: shapes and culls are added, the
 * store is regenerated, and then connections, fillers and usable flags are read back from the
 * shapes themselves. Adding or removing a cull already changes a shape's disabled state at once,
 * while fillers appear only after regeneration, so the order of those calls is what many tests
 * turn on. The remaining tests query positions, coverage and circle overlap, most of them without
 * regenerating.
 */
#include "navigation/NavTestSupport.h"
#include "navigation/ZKCullShape.h"
#include "navigation/ZKNavUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Adds nothing to the base fixture. GoogleTest builds a new fixture for every test, so
// expectations on index 0 or on an exact shape count rely on no other test having added shapes.
class ZKNavigationRepTest : public NavTest
{
};

TEST_F(ZKNavigationRepTest, NeighboursAreCirclesOfOneKindThatTouchOrOverlap)
{
    // The distances sit at the limits: 3 equals the radii 1 + 2, so touching counts, while 2.01
    // just exceeds 1 + 1. The water circle overlaps at distance 1, so only its type can keep it
    // apart.
    ZKNavShape* const a = add({.centre = {0, 0, 0}, .radius = 1.0f});
    ZKNavShape* const touching = add({.centre = {3, 0, 0}, .radius = 2.0f});
    ZKNavShape* const water = add({.centre = {0, 0, 1}, .radius = 1.0f, .type = kNavShapeWater});
    ZKNavShape* const apart = add({.centre = {0, 0, -2.01f}, .radius = 1.0f});
    regenerate();

    EXPECT_TRUE(a->dupConnection(touching->mIndex));
    EXPECT_TRUE(touching->dupConnection(a->mIndex));
    EXPECT_FALSE(a->dupConnection(water->mIndex));
    EXPECT_TRUE(water->mConnections.empty());
    EXPECT_FALSE(a->dupConnection(apart->mIndex));
    // The weight is the squared centre distance, 3 * 3, not the distance itself.
    EXPECT_FLOAT_EQ(a->mConnections[0].weight, 9.0f);
}

TEST_F(ZKNavigationRepTest, ReaddingAnIdenticalSphereReactivatesTheSameShape)
{
    ZKNavShape* const first = add({.centre = {1, 0, 1}, .radius = 2.0f}, 3);
    mRep.removeNavShape(handle(3));
    EXPECT_FALSE(first->mActive);

    // The same sphere comes back under another owner. The retired shape keeps its slot and index,
    // and only its active state and owner change, so pointers held from before stay valid.
    ZKNavShape* const again = add({.centre = {1, 0, 1}, .radius = 2.0f}, 7);
    EXPECT_EQ(again, first);
    EXPECT_EQ(mRep.getNavigatibleRep().size(), 1u);
    EXPECT_EQ(again->mIndex, 0);
    EXPECT_TRUE(again->mActive);
    EXPECT_EQ(again->mOwner.getGUID(), 7u);
}

TEST_F(ZKNavigationRepTest, PositionQueriesPreferTheLastAddedShapeAndKeepToTheHeightBand)
{
    ZKNavShape* const older = add({.centre = {0, 0, 0}, .radius = 2.0f});
    ZKNavShape* const newer = add({.centre = {1, 0, 0}, .radius = 2.0f});
    ZKNavShape* start = nullptr;
    ZKNavShape* end = nullptr;
    // The start is 0.5 from both centres, so both circles hold it and the later one wins. The end
    // is 1.5 from the older centre but 2.5 from the newer, outside its radius of 2.
    mRep.getNavShapesForStartAndEnd({0.5f, 0, 0}, {-1.5f, 0, 0}, &start, &end, kNavShapeLand, kNavShapeLand);
    EXPECT_EQ(start, newer);
    EXPECT_EQ(end, older);

    // Closest shape: ignores centres 7 m or more away; keeps a shape within 1 m of height over a
    // nearer one far below.
    ZKNavigationRep rep(&mPool, mBus);
    // The rim is only 2 m from the query point, but the limit applies to the centre, which lies
    // exactly at 7 m.
    add(rep, {.centre = {7, 0, 0}, .radius = 5.0f});
    // A recognisable value, to show that a failed search leaves the caller's position untouched.
    ZKUVector3 position(9, 9, 9);
    ZKNavShape* found = nullptr;
    EXPECT_FALSE(rep.getClosestShape({0, 0, 0}, position, &found, kNavShapeLand));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(position, ZKUVector3(9, 9, 9));

    // Both centres are √9.25, about 3.04 m, from the query. The low shape is nearer in plan (0.5
    // against 3) and by its rim, so only the height band can make this one win.
    ZKNavShape* const level = add(rep, {.centre = {3, 0.5f, 0}, .radius = 0.5f});
    add(rep, {.centre = {0.5f, -3, 0}, .radius = 2.5f});
    ASSERT_TRUE(rep.getClosestShape({0, 0, 0}, position, &found, kNavShapeLand));
    EXPECT_EQ(found, level);
    EXPECT_EQ(position, level->mCentre);
}

TEST_F(ZKNavigationRepTest, SphereCoverage)
{
    add({.centre = {0, 0, 0}, .radius = 3.0f});
    // A required fraction of 0 passes even where no shape lies. The next query needs full cover
    // and gets it, since 1 + 1 stays within the radius of 3.
    EXPECT_TRUE(mRep.isSphereWithinNavRep({50, 0, 50}, 1.0f, kNavShapeLand, 0.0f));
    EXPECT_TRUE(mRep.isSphereWithinNavRep({1, 0, 0}, 1.0f, kNavShapeLand, 1.0f));
    EXPECT_FALSE(mRep.isSphereWithinNavRep({1, 0, 0}, 1.0f, kNavShapeWater, 0.5f));
    EXPECT_FALSE(mRep.isSphereWithinNavRep({3.5f, 0, 0}, 1.0f, kNavShapeLand, 0.9f));

    // A shape standing a little above a wider query circle, centres level in plan: the lens of
    // horizontal circles is full containment, not "no number".
    ZKNavigationRep rep(&mPool, mBus);
    // The covered fraction is 0.9² / 1² = 0.81, just over the 0.8 asked for. The height difference
    // of 0.5 must not enter the plan distance or shrink the circle.
    add(rep, {.centre = {0, 0.5f, 0}, .radius = 0.9f});
    EXPECT_TRUE(rep.isSphereWithinNavRep({0, 0, 0}, 1.0f, kNavShapeLand, 0.8f));
}

TEST_F(ZKNavigationRepTest, LensAreaIsANumberForEveryPlacement)
{
    float const pi = std::numbers::pi_v<float>;
    struct Case
    {
        ZKUVector3 c2;
        float r1, r2, area;
    } const cases[] = {
        {{0, 0, 0}, 1.0f, 1.0f, pi},                                           // same centre
        {{0, 5, 0}, 2.0f, 1.0f, pi},                                           // stacked: plan distance 0
        {{0.5f, 0, 0}, 2.0f, 1.0f, pi},                                        // one inside the other
        {{3, 0, 0}, 1.0f, 1.0f, 0.0f},                                         // apart
        {{1, 0, 0}, 1.0f, 1.0f, 2.0f * pi / 3.0f - std::sqrt(3.0f) / 2.0f},    // crossing
    };
    for (Case const& c : cases)
    {
        // The stacked case would give 0 if height counted, as 5 exceeds 2 + 1. The crossing case
        // is about 2.094 - 0.866 = 1.228. A NaN also fails the check below, because it compares
        // false with the tolerance.
        float const area = ZKNavUtilities::approximateAreaofCircleIntersection({0, 0, 0}, c.r1, c.c2, c.r2);
        EXPECT_NEAR(area, c.area, 1e-3f) << c.c2.x << "," << c.c2.y;
    }
}

TEST_F(ZKNavigationRepTest, RegenerationRebuildsOnceAndAsksForNewRoutes)
{
    NavMessageCounter counter(mBus, {ZKUMsg::RebuildRoutes});
    add({.centre = {0, 0, 0}});
    regenerate();
    EXPECT_EQ(counter.counts[ZKUMsg::RebuildRoutes], 1);
}

// Culling.

TEST_F(ZKNavigationRepTest, AnEntitysOwnCullingSphereNeverCutsItsOwnShape)
{
    spawn(5);
    ZKNavShape* const own = add({.centre = {0, 0, 0}, .radius = 2.0f}, 5);
    ZKNavShape* const other = add({.centre = {2, 0, 0}, .radius = 2.0f}, 0);
    // The cull is 1 from both centres and reaches both circles equally, so ownership is the only
    // thing that can spare the first shape.
    mRep.addCullingShape(ZKEntityHandle(), handle(5), {1, 0, 0}, 0.5f);
    regenerate();
    EXPECT_TRUE(own->isUsable());
    EXPECT_FALSE(other->isUsable());
}

TEST_F(ZKNavigationRepTest, CutShapesAreRefilledAroundTheCullAndRestoredOnRemoval)
{
    spawn(9);
    ZKNavShape* const floor = add({.centre = {0, 0, 0}, .radius = 4.0f});
    // The cull's centre is √8, about 2.83, from the floor's, so its far edge at 3.83 stays inside
    // the radius of 4 and leaves room for fillers around it.
    mRep.addCullingShape(ZKEntityHandle(), handle(9), {2, 0, 2}, 1.0f);
    regenerate();

    ASSERT_FALSE(floor->isUsable());
    ASSERT_GT(floor->mChildren.size(), 0u);
    ZKCullShape const& rock = *mRep.getCullingShapes().front();
    for (ZKNavShape const* filler : floor->mChildren)
    {
        EXPECT_TRUE(filler->mFiller);
        // Negative means overlap. A circle tested free at radius 1 grows to 1.05 and may reach
        // 0.05 into the rock, within the allowed 0.0525.
        float const gap = (filler->mCentre - rock.mCentre).length() - (filler->mRadius + rock.mRadius);
        // Children grow by 5 % past the circle tested free.
        EXPECT_GT(gap, -filler->mRadius * 0.05f);
        EXPECT_FALSE(filler->pointWithin(rock.mCentre));
    }
    // Fillers are neighbours of each other.
    EXPECT_FALSE(floor->mChildren.front()->mConnections.empty());
    // A copy, not a reference, so the later comparison is against the fillers of the first cut
    // whatever happens to the child list in between.
    ZKNavigationRep::ShapeList const fillers = floor->mChildren;

    // Culls are removed through the same call as shapes, by the handle of the entity they belong
    // to.
    mRep.removeNavShape(handle(9));
    regenerate();
    EXPECT_TRUE(floor->isUsable());
    EXPECT_EQ(usableCount(mRep.getNavigatibleRep(), true), 0);

    // The same cut again reuses the same fillers.
    size_t const shapeCount = mRep.getNavigatibleRep().size();
    // The count taken above includes the unused fillers, which stay in the store, so an equal
    // count afterwards means none was created anew.
    mRep.addCullingShape(ZKEntityHandle(), handle(9), {2, 0, 2}, 1.0f);
    regenerate();
    EXPECT_EQ(mRep.getNavigatibleRep().size(), shapeCount);
    EXPECT_EQ(floor->mChildren, fillers);
}

TEST_F(ZKNavigationRepTest, CutsThatMakeNoFillers)
{
    // Touching only: disabled, but the refill finds the circle free.
    ZKNavShape* const touched = add({.centre = {0, 0, 0}, .radius = 2.0f});
    // Too small to split.
    ZKNavShape* const small = add({.centre = {20, 0, 0}, .radius = 0.7f});
    // Wholly inside the cull.
    ZKNavShape* const inside = add({.centre = {40, 0, 0}, .radius = 1.0f});
    // The shapes stand 20 apart so that each cull reaches just one of them. This one is at
    // distance 3, exactly 2 + 1.
    mRep.addCullingShape(ZKEntityHandle(), ZKEntityHandle(), {3, 0, 0}, 1.0f);
    mRep.addCullingShape(ZKEntityHandle(), ZKEntityHandle(), {20.5f, 0, 0}, 0.5f);
    mRep.addCullingShape(ZKEntityHandle(), ZKEntityHandle(), {40, 0, 0}, 3.0f);
    regenerate();
    for (ZKNavShape const* shape : {touched, small, inside})
    {
        EXPECT_FALSE(shape->isUsable());
        EXPECT_TRUE(shape->mChildren.empty());
    }
    EXPECT_EQ(mRep.getNavigatibleRep().size(), 3u);
}

TEST_F(ZKNavigationRepTest, RemovingACullThatOnlyTouchesAShapeRestoresIt)
{
    spawn(6);
    for (bool const regenerateBetween : {false, true})
    {
        // A new store for each pass, so the removal after regeneration cannot lean on state left
        // by the removal before it.
        ZKNavigationRep rep(&mPool, mBus);
        rep.startup();
        ZKNavShape* const touched = add(rep, {.centre = {0, 0, 0}, .radius = 2.0f});
        rep.addCullingShape(ZKEntityHandle(), handle(6), {3, 0, 0}, 1.0f);
        EXPECT_TRUE(touched->mDisabled) << regenerateBetween;
        if (regenerateBetween)
        {
            rep.regenerateNavRep(mTerrain);
        }
        rep.removeNavShape(handle(6));
        rep.regenerateNavRep(mTerrain);
        EXPECT_TRUE(touched->isUsable()) << regenerateBetween;
        EXPECT_TRUE(touched->mDisablingCulls.empty()) << regenerateBetween;
    }
}

TEST_F(ZKNavigationRepTest, ACullRestrictsAShapeForLargerAnimalsInsteadOfCuttingIt)
{
    spawn(4);
    // The same circle and cull as in the next test, where the shape is disabled. Here the size
    // limit of 3 gives the cull something to lower first.
    ZKNavShape* const big = add({.centre = {0, 0, 0}, .radius = 3.0f, .maxSize = 3});
    mRep.addCullingShape(ZKEntityHandle(), handle(4), {1, 0, 0}, 1.0f);
    regenerate();
    EXPECT_TRUE(big->isUsable());
    EXPECT_EQ(big->mMaxAnimalSize, 2);
    EXPECT_TRUE(big->mChildren.empty());

    mRep.removeNavShape(handle(4));
    regenerate();
    // The lowered limit outlasts the cull: removal and regeneration do not raise it back to 3.
    EXPECT_EQ(big->mMaxAnimalSize, 2);
}

TEST_F(ZKNavigationRepTest, RemovingTheCullBeforeRegenerationReenablesTheShape)
{
    spawn(4);
    ZKNavShape* const shape = add({.centre = {0, 0, 0}, .radius = 3.0f});
    mRep.addCullingShape(ZKEntityHandle(), handle(4), {1, 0, 0}, 1.0f);
    EXPECT_TRUE(shape->mDisabled);
    mRep.removeNavShape(handle(4));
    // Checked before regenerating, since removal itself must lift the disabling. The regeneration
    // that follows must not carry out the withdrawn cut, hence no usable fillers at the end.
    EXPECT_TRUE(shape->isUsable());
    regenerate();
    EXPECT_TRUE(shape->isUsable());
    EXPECT_EQ(usableCount(mRep.getNavigatibleRep(), true), 0);
}
