/*
 * Checks route searches from end to end on small layouts of overlapping circles, plus the cost
 * functions on their own. Most tests add shapes, change their limits if needed, regenerate the
 * representation and only then search, comparing the route's source shapes with the pointers that
 * add() returned. Searches leave state behind: reserved shapes, reserved bridges and used pool
 * nodes. Tests that search repeatedly therefore reset the route or rewind the pool where the next
 * result depends on it.
 */
#include "navigation/NavTestSupport.h"
#include "navigation/ZKAStarPathfinder.h"
#include "navigation/ZKNavRoute.h"
#include "navigation/ZKPathingBias.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <utility>

class ZKAStarPathfinderTest : public NavTest
{
protected:
    // A row of circles of radius 1 along x, 1.5 apart, from x = 0.
    std::vector<ZKNavShape*> row(int count, float z = 0.0f, NavSphere base = {})
    {
        std::vector<ZKNavShape*> shapes;
        for (int i = 0; i < count; ++i)
        {
            // Neighbours overlap, as 1.5 is less than the two radii together, while shapes two
            // places apart are 3 from each other and don't touch. A route must therefore visit
            // each shape in turn.
            base.centre = ZKUVector3(1.5f * i, 0, z);
            shapes.push_back(add(base));
        }
        return shapes;
    }
    eNavSystemPathCodes search(ZKNavShape* start, ZKNavShape* end, ZKPathingBias const& bias = {})
    {
        // Starts as found, so a partial result can only come from the search writing it.
        eNavSystemPathCodes code = kNavPathFound;
        mRep.getShortestRoute(start, end, mRoute, code, bias);
        return code;
    }
    std::vector<ZKBaseNavShape*> routeSources() const
    {
        std::vector<ZKBaseNavShape*> sources;
        for (ZKRouteShape const* shape : mRoute.getRouteShapes())
        {
            // Route shapes are the route's own objects. Their mSource leads back to the shapes in
            // the representation, which are what a test holds pointers to.
            sources.push_back(shape->mSource);
        }
        return sources;
    }

    // Start s, teleport a -> b, goal c: the only way from s to c crosses the teleport.
    std::pair<ZKNavShape*, ZKNavShape*> teleportAcross(ZKNavigationRep& rep)
    {
        rep.startup();
        ZKNavShape* const s = add(rep, {.centre = {-1.5f, 0, 0}, .radius = 1.0f});
        // The shape with ID 1 lists ID 2 as its destination, and the shape at x = 10 has no list,
        // so the link is declared from this side only. The start overlaps this shape and the goal
        // overlaps the other, 1.5 apart each, but the 10 between the two teleports can't be
        // walked.
        rep.addNavShape({0, 0, 0}, 1.0f, ids({2}), nullptr, nullptr, {}, {}, false, false, kNavShapeLand,
                        true, 1, -1, 2, 0, 0.0f, false);
        rep.addNavShape({10, 0, 0}, 1.0f, nullptr, nullptr, nullptr, {}, {}, false, false, kNavShapeLand,
                        true, 2, -1, 2, 0, 0.0f, false);
        ZKNavShape* const c = add(rep, {.centre = {11.5f, 0, 0}, .radius = 1.0f});
        // The bridge between the teleports is available only after this, so it must follow the
        // last shape added.
        rep.regenerateNavRep(mTerrain);
        return {s, c};
    }

    // As a member of the derived fixture it is destroyed before mRep, so it can still hand its
    // reservations back.
    ZKNavRoute mRoute{nullptr, 1.0f, false, false};
};

TEST_F(ZKAStarPathfinderTest, FindsTheRowAndReservesAllButTheLastShape)
{
    std::vector<ZKNavShape*> const shapes = row(6);
    regenerate();
    EXPECT_EQ(search(shapes.front(), shapes.back()), kNavPathFound);
    EXPECT_EQ(routeSources(), std::vector<ZKBaseNavShape*>(shapes.begin(), shapes.end()));
    EXPECT_TRUE(shapes[0]->mRouteMark);
    EXPECT_TRUE(shapes[4]->mRouteMark);
    EXPECT_FALSE(shapes[5]->mRouteMark);
    // Another route's search avoids the reserved shapes; resetting the route frees them.
    ZKNavRoute other(nullptr, 1.0f, false, false);
    eNavSystemPathCodes code = kNavPathFound;
    // The way from shape 1 to shape 3 leads through shape 2, which mRoute still holds, so the
    // search falls short.
    mRep.getShortestRoute(shapes[1], shapes[3], other, code, ZKPathingBias());
    EXPECT_EQ(code, kNavPathPartial);
    mRoute.resetRoute();
    EXPECT_FALSE(shapes[2]->mRouteMark);
}

TEST_F(ZKAStarPathfinderTest, UnreachableGoalEndsAtTheNearestRim)
{
    std::vector<ZKNavShape*> const shapes = row(4);
    ZKNavShape* const island = add({.centre = {10, 0, 0}, .radius = 1.0f});
    regenerate();
    EXPECT_EQ(search(shapes.front(), island), kNavPathPartial);
    // The row ends at x = 4.5 and the island's centre is at 10, which leaves 3.5 between the rims.
    // The route still leads to the last shape of the row, the closest it can get.
    EXPECT_EQ(routeSources().back(), shapes.back());
}

TEST_F(ZKAStarPathfinderTest, SizeLimitsAndReservedBridgesRefuseShapes)
{
    // Size: the middle shape admits sizes 0 to 2 only.
    std::vector<ZKNavShape*> shapes = row(3);
    shapes[1]->mMaxAnimalSize = 2;
    regenerate();
    ZKPathingBias large;
    large.animalSize = 3;
    // With shape reservations off, the size alone decides the two searches that follow.
    large.reserveShapes = false;
    EXPECT_EQ(search(shapes[0], shapes[2], large), kNavPathPartial);
    // The limit is inclusive: size 2 passes a maximum of 2, size 3 doesn't.
    large.animalSize = 2;
    EXPECT_EQ(search(shapes[0], shapes[2], large), kNavPathFound);

    // A bridge another route reserved is not crossed.
    ZKNavigationRep rep(&mPool, mBus);
    auto const [s, c] = teleportAcross(rep);
    // Stops the test here if no bridge was built, since the next line indexes the list.
    ASSERT_EQ(rep.getBridgeSegments().size(), 1u);
    ZKNavRepBridge& bridge = *rep.getBridgeSegments()[0];
    eNavSystemPathCodes code = kNavPathFound;
    ZKPathingBias free;
    free.reserveShapes = false;
    // Clearing the flag by hand has the same effect as a reservation by another route.
    bridge.mAvailable = false;
    rep.getShortestRoute(s, c, mRoute, code, free);
    EXPECT_EQ(code, kNavPathPartial);
    bridge.mAvailable = true;
    mPool.resetPosition();
    rep.getShortestRoute(s, c, mRoute, code, free);
    EXPECT_EQ(code, kNavPathFound);
    // Bridges are reserved even though reserveShapes is off, as that switch covers shapes only.
    EXPECT_FALSE(bridge.mAvailable);
    ASSERT_EQ(mRoute.getBridgeInfos().size(), 1u);
    EXPECT_EQ(mRoute.getBridgeInfos()[0].relation, kNavRelationForward);
    // Searching again with the same route releases the bridge it held before reserving anew.
    mPool.resetPosition();
    // The bridge is still marked as taken by mRoute itself. If the search didn't release it first,
    // it would be refused as in the first search above and the result would be partial.
    rep.getShortestRoute(s, c, mRoute, code, free);
    EXPECT_EQ(code, kNavPathFound);
    EXPECT_EQ(mRoute.getBridgeInfos().size(), 1u);
}

TEST_F(ZKAStarPathfinderTest, ARouteDestroyedBeforeCrossingGivesItsBridgeBack)
{
    ZKNavigationRep rep(&mPool, mBus);
    auto const [s, c] = teleportAcross(rep);
    ZKPathingBias free;
    free.reserveShapes = false;
    // Starts as partial, so the assertion below holds only if the search really reports a path.
    eNavSystemPathCodes code = kNavPathPartial;
    {
        ZKNavRoute removed(nullptr, 1.0f, false, false);
        rep.getShortestRoute(s, c, removed, code, free);
        ASSERT_EQ(code, kNavPathFound);
        ASSERT_FALSE(rep.getBridgeSegments()[0]->mAvailable);
    }
    // The route was destroyed at the end of the block without being reset, so its destructor must
    // have released the bridge.
    EXPECT_TRUE(rep.getBridgeSegments()[0]->mAvailable);
    mPool.resetPosition();
    rep.getShortestRoute(s, c, mRoute, code, free);
    EXPECT_EQ(code, kNavPathFound);
    EXPECT_EQ(mRoute.getBridgeInfos().size(), 1u);
}

TEST_F(ZKAStarPathfinderTest, ARouteOutlivingItsBridgesLeavesThemAlone)
{
    ZKPathingBias free;
    free.reserveShapes = false;
    eNavSystemPathCodes code = kNavPathPartial;
    // Declared outside the block so that both routes outlive the representation, and optional so
    // that each can be destroyed at a chosen moment.
    std::optional<ZKNavRoute> purged(std::in_place, nullptr, 1.0f, false, false);
    std::optional<ZKNavRoute> unloaded(std::in_place, nullptr, 1.0f, false, false);
    {
        ZKNavigationRep rep(&mPool, mBus);
        auto [s, c] = teleportAcross(rep);
        rep.getShortestRoute(s, c, *purged, code, free);
        ASSERT_EQ(code, kNavPathFound);
        rep.purgeNavRep();

        // The same layout is built again in the purged representation, giving a new bridge that
        // has nothing to do with the one the first route used.
        std::tie(s, c) = teleportAcross(rep);
        mPool.resetPosition();
        rep.getShortestRoute(s, c, *unloaded, code, free);
        ASSERT_EQ(code, kNavPathFound);
        // The purged route's bridge is gone; the one the other route holds stays reserved.
        purged.reset();
        // Destroying the first route must not free the new bridge, which the second route now
        // holds.
        EXPECT_FALSE(rep.getBridgeSegments()[0]->mAvailable);
    }
    // The navigation is gone before the route: address checking reports any write to it.
    unloaded.reset();
}

TEST_F(ZKAStarPathfinderTest, CostsFollowTerrainPreferenceAndFacing)
{
    ZKNavShape* const land = add({.centre = {0, 0, 0}});
    ZKNavShape* const otherLand = add({.centre = {0, 0, 10}});
    ZKNavShape* const water = add({.centre = {0, 0, -10}, .type = kNavShapeWater});
    ZKAStarPathfinder pathfinder(mRep.getNavigatibleRep(), &mPool);
    struct Case
    {
        // All distances are 10. Land, the preferred type, costs the distance times one minus the
        // preference: 10 * (1 - 0.5) = 5. At full preference the cost is 0.01 and not zero. Water
        // costs 2.5 in each case, whatever the preference.
        float preference;
        float landCost, waterCost;
    } const cases[] = {{0.0f, 10.0f, 2.5f}, {1.0f, 0.01f, 2.5f}, {0.5f, 5.0f, 2.5f}};
    for (Case const& c : cases)
    {
        ZKPathingBias bias;
        bias.preferredType = kNavShapeLand;
        bias.terrainPreference = c.preference;
        // The pathfinder is primed anew for each case, before any cost is asked for with that
        // bias.
        pathfinder.prime(bias);
        EXPECT_NEAR(pathfinder.heuristicDistanceWithBias(*land, *otherLand, bias), c.landCost, 1e-4f);
        EXPECT_NEAR(pathfinder.heuristicDistanceWithBias(*land, *water, bias), c.waterCost, 1e-4f);
    }
    ZKPathingBias facing;
    facing.facing = ZKUVector3(0, 0, 1);
    // The target lies almost straight ahead, so its distance of sqrt(101), about 10.05, counts
    // only a tenth. A target square to the facing, as in the next line, costs its full 10.
    EXPECT_NEAR(ZKAStarPathfinder::heuristicDistanceAndFacingWithBias({0, 0, 0}, {1, 0, 10}, facing), 1.00499f, 1e-4f);
    EXPECT_NEAR(ZKAStarPathfinder::heuristicDistanceAndFacingWithBias({0, 0, 0}, {10, 0, 0}, facing), 10.0f, 1e-4f);
}

TEST_F(ZKAStarPathfinderTest, AvoidedShapesAreTakenOnlyWithoutAComparablePath)
{
    // Two rows from a common start to a common goal; the straight one crosses an avoided shape.
    ZKNavShape* const start = add({.centre = {0, 0, 0}});
    // The straight way through this shape is 3 long. The detour is about 1.80 + 1.50 + 1.58 =
    // 4.88, so the search takes it only because the bias makes this shape cost more than the
    // difference.
    ZKNavShape* const avoided = add({.centre = {1.5f, 0, 0}, .bias = 1.0f});
    ZKNavShape* const detour1 = add({.centre = {1, 0, 1.5f}});
    ZKNavShape* const detour2 = add({.centre = {2.5f, 0, 1.5f}});
    ZKNavShape* const goal = add({.centre = {3, 0, 0}});
    regenerate();
    ZKPathingBias bias;
    // Keeps the turn to the side from affecting the cost, so that only distance and bias are
    // compared.
    bias.skipFacing = true;
    EXPECT_EQ(search(start, goal, bias), kNavPathFound);
    EXPECT_EQ(routeSources(), (std::vector<ZKBaseNavShape*>{start, detour1, detour2, goal}));
    (void)avoided;
}

TEST_F(ZKAStarPathfinderTest, LongSearchesStopAtThePoolsAndTheRoutesStock)
{
    // More shapes than the node pool: the search stops, partial, instead of reading past it.
    std::vector<ZKNavShape*> const longRow = row(1600);
    regenerate();
    EXPECT_EQ(search(longRow.front(), longRow.back()), kNavPathPartial);
    EXPECT_LE(mRoute.getRouteShapes().size(), static_cast<size_t>(ZKNavRoute::kShapePoolSize));
    mRoute.resetRoute();
    // The search above ran the pool dry, so it has to be rewound before the next one can get
    // nodes.
    mPool.resetPosition();

    // A found path longer than a route holds: the route keeps its first 150 shapes, marked partial.
    EXPECT_EQ(search(longRow.front(), longRow[199]), kNavPathFound);
    EXPECT_EQ(mRoute.getRouteShapes().size(), static_cast<size_t>(ZKNavRoute::kShapePoolSize));
    EXPECT_TRUE(mRoute.isPartialRoute());
    // Shapes beyond the route's stock are not left reserved.
    EXPECT_FALSE(longRow[160]->mRouteMark);
    mRoute.resetRoute();
    EXPECT_TRUE(std::none_of(longRow.begin(), longRow.end(), [](ZKNavShape const* s) { return s->mRouteMark; }));
}

TEST_F(ZKAStarPathfinderTest, EqualCostsAreSettledInTheOrderTheShapesWereReached)
{
    // A 6 x 6 grid close enough for diagonal neighbours, with a wall across the middle: mirror-image
    // paths cost exactly the same, so the route shows which of equal nodes the search took first.
    std::vector<ZKNavShape*> grid;
    for (int i = 0; i < 36; ++i)
    {
        grid.push_back(
            add({.centre = {1.3f * static_cast<float>(i % 6), 0, 1.3f * static_cast<float>(i / 6)}}));
    }
    for (int wall : {14, 15, 20, 21})
    {
        // A maximum of -1 lies below the minimum of 0, so no size fits and the shape can't be
        // entered. The four shapes are columns 2 and 3 of rows 2 and 3.
        grid[wall]->mMaxAnimalSize = -1;
    }
    regenerate();
    struct Case
    {
        int start, goal;
        bool skipFacing;
        std::vector<int> route;
    } const cases[] = {
        {0, 35, true, {0, 7, 8, 9, 16, 23, 29, 35}},  {0, 35, false, {0, 7, 13, 19, 26, 33, 34, 35}},
        {5, 30, true, {5, 10, 9, 8, 13, 18, 24, 30}}, {2, 33, true, {2, 9, 16, 22, 27, 33}},
        {12, 17, false, {12, 13, 8, 9, 16, 17}},
    };
    for (Case const& c : cases)
    {
        ZKPathingBias bias;
        // The cases share the grid, so shapes reserved by one would bend the route of the next.
        bias.reserveShapes = false;
        bias.skipFacing = c.skipFacing;
        bias.facing = ZKUVector3(0, 0, 1);
        EXPECT_EQ(search(grid[c.start], grid[c.goal], bias), kNavPathFound);
        std::vector<int> route;
        for (ZKBaseNavShape const* shape : routeSources())
        {
            // Turns the pointer back into its grid index, row times 6 plus column. A shape from
            // elsewhere would give 36, which no expected route contains.
            route.push_back(static_cast<int>(std::find(grid.begin(), grid.end(), shape) - grid.begin()));
        }
        EXPECT_EQ(route, c.route) << c.start << " to " << c.goal;
        mRoute.resetRoute();
        mPool.resetPosition();
    }
}
