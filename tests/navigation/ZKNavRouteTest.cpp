/*
 * Drives a route by hand, without a planner: circles and bridges are added directly, then update()
 * is called with chosen animal positions and the state, target and remaining circles are compared.
 * The first tests follow a route as circles are passed and bridges are crossed and released. The
 * later ones reshape a route before it is followed, by dropping circles the straight line crosses
 * and by moving aim points to where two circles meet. The fixture owns the shapes and bridges, and
 * the route works on pointers to them, so they must stay alive as long as the route is used.
 */
#include "entity/EntityFakes.h"
#include "navigation/NavTestSupport.h"
#include "navigation/ZKNavRoute.h"
#include "navigation/ZKNavRouteCircleOverlap.h"
#include "navigation/ZKNavRouteSnapShot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Counts what the route asks of the animal's behaviour graph.
class NavSampleCounter : public FakeBehaviorComponent
{
public:
    bool accessSample(char const* generator, ZKUVector3&, ZKUVector3 const&, ZKUVector3 const&) override
    {
        asked.emplace_back(generator);
        // Refusing the sample makes the route do without animation data, so the expected jump ends
        // do not depend on a behaviour graph.
        return false;
    }
    std::vector<std::string> asked;
};

class ZKNavRouteTest : public ::testing::Test
{
protected:
    ZKNavShape* shape(ZKUVector3 const& centre, float radius = 1.0f, eNavShapeType type = kNavShapeLand)
    {
        // The index is the shape's position in mShapes, as the size is read before the shape goes
        // in. Holding unique_ptrs keeps earlier pointers valid when the vector grows.
        mShapes.push_back(std::make_unique<ZKNavShape>(centre, radius, ZKEntityHandle(), ZKEntityHandle(), type,
                                                       static_cast<int>(mShapes.size())));
        mShapes.back()->mInteractable = true;
        return mShapes.back().get();
    }
    ZKNavRepBridge* bridge(eNavRepBridgeType type, ZKNavShape* from, ZKNavShape* to, ZKUVector3 const& start,
                           ZKUVector3 const& end)
    {
        mBridges.push_back(std::make_unique<ZKNavRepBridge>());
        mBridges.back()->updateBridge(type, from, to, start, end, false);
        // The bridge starts out as taken, so a test that later finds mAvailable true knows that
        // the route released it.
        mBridges.back()->mAvailable = false;
        return mBridges.back().get();
    }
    static void fill(ZKNavRoute& route, std::initializer_list<ZKNavShape*> shapes)
    {
        for (ZKNavShape* each : shapes)
        {
            route.addShape(each, each->mType);
        }
        route.setRouteState(kNavRouteFollow);
    }
    static std::vector<ZKUVector3> centres(ZKNavRoute const& route)
    {
        std::vector<ZKUVector3> out;
        for (ZKRouteShape const* each : route.getRouteShapes())
        {
            out.push_back(each->mCentre);
        }
        return out;
    }

    std::vector<std::unique_ptr<ZKNavShape>> mShapes;
    std::vector<std::unique_ptr<ZKNavRepBridge>> mBridges;
    ZKUVector3 const mEast{1, 0, 0};
};

TEST_F(ZKNavRouteTest, AnAnimalThatCutsACornerDropsTheCirclesBehindIt)
{
    ZKNavRoute route(nullptr, 1.0f, false, false);
    fill(route, {shape({0, 0, 0}), shape({1.5f, 0, 0}), shape({3, 0, 0}), shape({4.5f, 0, 0})});
    route.setExitPos({4.5f, 0, 0});
    // The animal is 3 and 1.5 away from the first two centres, outside their radius of 1, and
    // exactly on the third. The last circle is still 1.5 away and stays.
    EXPECT_EQ(route.update({3, 0, 0}, 1.0f, mEast, kNavShapeLand), kNavRouteFollow);
    // The first two are dropped, and the third, which the animal stands in, is passed.
    EXPECT_EQ(centres(route), std::vector<ZKUVector3>{ZKUVector3(4.5f, 0, 0)});
    EXPECT_EQ(route.getCurrentTarget(), ZKUVector3(4.5f, 0, 0));
}

TEST_F(ZKNavRouteTest, AWaterFrontCircleAsksForANewPlanUnlessCrossingIntoTheWater)
{
    for (bool const withBridge : {false, true})
    {
        ZKNavRoute route(nullptr, 1.0f, false, false);
        ZKNavShape* const bank = shape({0, 0, 0});
        ZKNavShape* const pond = shape({4, -1, 0}, 1.5f, kNavShapeWater);
        fill(route, {bank, pond});
        route.setExitPos({5, -1, 0});
        if (withBridge)
        {
            route.addBridgeToRoute(bridge(kNavBridgeWater, bank, pond, {1, 0, 0}, {3.5f, -1, 0}), kNavRelationForward,
                                   1);
        }
        // The first update stands on the bank so that the bank can be passed. The second is at x =
        // 2, beyond the bank's rim at 1 and short of the pond's at 2.5, with the water circle next
        // while the animal is still on land.
        route.update({0, 0, 0}, 1.0f, mEast, kNavShapeLand);
        eNavSystemRouteAction const state = route.update({2, 0, 0}, 1.0f, mEast, kNavShapeLand);
        EXPECT_EQ(state == kNavRoutePlanAgain, !withBridge) << withBridge;
    }
}

TEST_F(ZKNavRouteTest, JumpsAreAdjustedToTheirAnimations)
{
    struct Case
    {
        ZKUVector3 end;
        char const* generator; // null: a level jump, nothing asked
        ZKUVector3 expectedEnd;
    } const cases[] = {
        {{3, 0.1f, 0}, nullptr, {5, 0.1f, 0}},
        {{3, 1.0f, 0}, "StandJumpUpBlend", {4, 1.0f, 0}},
        {{3, -1.0f, 0}, "StandJumpUpDownBlend", {3, -1.0f, 0}},
    };
    // The target circle spans x = 3 to 5, and each jump is given an end on its near rim. The level
    // jump is moved to the far rim at 5, the jump up to the centre at 4, and the jump down keeps
    // its 3.
    for (Case const& c : cases)
    {
        NavSampleCounter behaviour;
        ZKNavRoute route(&behaviour, 2.0f, false, false);
        ZKNavShape* const from = shape({0, 0, 0});
        ZKNavShape* const to = shape({4, c.end.y, 0});
        fill(route, {from, to});
        // The last argument is the place in the route of the circle the bridge leads to; that
        // circle and the one before it become bridge ends.
        route.addBridgeToRoute(bridge(kNavBridgeJump, from, to, {0, 0, 0}, c.end), kNavRelationForward, 1);
        ZKNavRoute::RouteBridgeInfo const& info = route.getBridgeInfos().front();
        EXPECT_NEAR((info.end - c.expectedEnd).length(), 0.0f, 1e-4f) << c.end.y;
        EXPECT_EQ(behaviour.asked.size(), c.generator != nullptr ? 1u : 0u);
        if (c.generator != nullptr)
        {
            EXPECT_EQ(behaviour.asked.front(), c.generator);
            EXPECT_FLOAT_EQ(info.start.y, 0.2f);
        }
        EXPECT_TRUE(route.getRouteShapes()[0]->mBridgeEnd);
        EXPECT_TRUE(route.getRouteShapes()[1]->mBridgeEnd);
    }
}

TEST_F(ZKNavRouteTest, AClimbEndsAtThePointOnTheTrunkAtTheDestinationsHeight)
{
    ZKNavRoute route(nullptr, 1.0f, false, false);
    ZKNavShape* const foot = shape({0, 0, 0});
    ZKNavShape* const branch = shape({0, 4, 3.5f}, 0.5f);
    foot->setTreeInfo({0, 0, 3}, 0.5f);
    branch->setTreeInfo({0, 0, 3}, 0.5f);
    fill(route, {foot, branch});
    route.setExitPos({0, 4, 3.5f});
    ZKNavRepBridge* const climb = bridge(kNavBridgeClimb, foot, branch, foot->mCentre, branch->mCentre);
    route.addBridgeToRoute(climb, kNavRelationForward, 1);
    ZKNavRoute::RouteBridgeInfo const& info = route.getBridgeInfos().front();
    // The trunk's axis is at z = 3 with radius 0.5. Seen from the foot its surface is at 3 - 0.5 =
    // 2.5, seen from the branch at 3 + 0.5 = 3.5. Both points are 0.2 above their shape's height:
    // 0 + 0.2 at the bottom, 4 + 0.2 at the top.
    EXPECT_NEAR((info.end - ZKUVector3(0, 0.2f, 2.5f)).length(), 0.0f, 1e-4f);
    EXPECT_NEAR((info.auxiliary - ZKUVector3(0, 4.2f, 3.5f)).length(), 0.0f, 1e-4f);

    route.update({0, 0, 0}, 1.0f, mEast, kNavShapeLand);
    EXPECT_EQ(route.getCurrentTransitionType(), kNavTransitionClimb);
    // Reaching the bottom of the trunk does not end the climb; the transition goes on to the
    // auxiliary point at the top, and the bridge is released there.
    route.update({0, 0.2f, 2.5f}, 1.0f, mEast, kNavShapeLand);
    EXPECT_EQ(route.getCurrentTransitionType(), kNavTransitionClimb);
    EXPECT_FALSE(route.getBridgeInfos().front().done);
    route.update({0, 4.2f, 3.5f}, 1.0f, mEast, kNavShapeLand);
    EXPECT_EQ(route.getCurrentTransitionType(), kNavTransitionNone);
    EXPECT_TRUE(route.getBridgeInfos().front().done);
    EXPECT_TRUE(climb->mAvailable);
}

TEST_F(ZKNavRouteTest, PassingABridgesCirclesWithoutCrossingReleasesTheBridge)
{
    ZKNavRoute route(nullptr, 1.0f, false, false);
    ZKNavShape* const a = shape({0, 0, 0});
    ZKNavShape* const b = shape({1.5f, 0, 0});
    ZKNavShape* const c = shape({3, 0, 0});
    fill(route, {a, b, c});
    route.setExitPos({3, 0, 0});
    // A jump between shapes that are not both interactable plays no transition.
    b->mInteractable = false;
    ZKNavRepBridge* const jump = bridge(kNavBridgeJump, b, c, {1.5f, 0, 0}, {3, 0, 0});
    route.addBridgeToRoute(jump, kNavRelationForward, 2);
    // At c's centre the animal has left a and b behind in one step, so the bridge between b and c
    // goes without being crossed. It must still be released, or it would stay taken.
    route.update({3, 0, 0}, 1.0f, mEast, kNavShapeLand);
    EXPECT_TRUE(jump->mAvailable);
}

TEST_F(ZKNavRouteTest, ArrivalWaitsForTheExitPosition)
{
    ZKNavRoute route(nullptr, 1.0f, false, false);
    fill(route, {shape({0, 0, 0})});
    route.setExitPos({5, 0, 0});
    route.setRouteState(kNavRouteArriving);
    EXPECT_EQ(route.update({0, 0, 0}, 1.0f, mEast, kNavShapeLand), kNavRouteArriving);
    EXPECT_EQ(route.getCurrentTarget(), ZKUVector3(5, 0, 0));
    // Being 0.01 off is close enough; the position need not match exactly.
    EXPECT_EQ(route.update({5, 0, 0.01f}, 1.0f, mEast, kNavShapeLand), kNavRouteFinished);
    EXPECT_EQ(route.getRouteLength(), 0);
}

TEST_F(ZKNavRouteTest, EmptyRoutes)
{
    ZKNavRoute route(nullptr, 1.0f, false, false);
    EXPECT_EQ(route.update({0, 0, 0}, 1.0f, mEast, kNavShapeLand), kNavRouteNothingToFollow);
    EXPECT_FALSE(route.checkPartialRouteComplete());
    // With no circles left, the partial flag alone decides the answer.
    route.setPartialRoute(true);
    EXPECT_TRUE(route.checkPartialRouteComplete());
}

// Simplification and smoothing.

TEST_F(ZKNavRouteTest, SimplificationDropsCirclesTheStraightLineCrosses)
{
    struct Case
    {
        char const* name;
        std::vector<ZKUVector3> circles;
        int bridgeEnd; // index of a circle marked as a bridge end, or -1
        std::vector<ZKUVector3> kept;
    } const cases[] = {
        {"two circles", {{0, 0, 0}, {1.5f, 0, 0}}, -1, {{0, 0, 0}, {1.5f, 0, 0}}},
        {"corridor", {{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}, {4.5f, 0, 0}}, -1, {{4.5f, 0, 0}}},
        {"corridor with a bridge end", {{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}, {4.5f, 0, 0}}, 2,
         {{3, 0, 0}, {4.5f, 0, 0}}},
        {"L", {{0, 0, 0}, {1.5f, 0, 0}, {3, 0, 0}, {3, 0, 1.5f}, {3, 0, 3}}, -1, {{3, 0, 0}, {3, 0, 3}}},
    };
    // Two circles are left as they are. In the corridor even the first circle goes, as the line to
    // the last one runs through it, but a bridge end stays wherever it lies. In the L, the line
    // from (0, 0, 0) to (3, 0, 3) misses the corner by 3 / 1.414 = 2.12, more than the radius 1,
    // so the corner stays, while each leg runs straight through its middle circle.
    for (Case const& c : cases)
    {
        ZKNavRoute route(nullptr, 1.0f, false, false);
        for (ZKUVector3 const& centre : c.circles)
        {
            ZKNavShape* const each = shape(centre);
            route.addShape(each, each->mType);
        }
        if (c.bridgeEnd >= 0)
        {
            // The mark is set by hand because this route has no bridge, and it must be there
            // before postProcessRoute.
            const_cast<ZKRouteShape*>(route.getRouteShapes()[c.bridgeEnd])->mBridgeEnd = true;
        }
        route.postProcessRoute(c.circles.front(), c.circles.back());
        EXPECT_EQ(centres(route), c.kept) << c.name;
    }
}

TEST_F(ZKNavRouteTest, SimplificationKeepsCirclesWhenTheLineHasNoLength)
{
    ZKNavRoute route(nullptr, 1.0f, false, false);
    for (ZKUVector3 const& centre : {ZKUVector3(0, 0, 0), ZKUVector3(1.5f, 0, 0), ZKUVector3(0, 0, 0.5f)})
    {
        route.addShape(shape(centre), kNavShapeLand);
    }
    // Start and goal coincide, so the line has no direction; normalizing it would divide by zero
    // and could spread NaN into the circles.
    route.postProcessRoute({0, 0, 0.5f}, {0, 0, 0.5f});
    for (ZKRouteShape const* each : route.getRouteShapes())
    {
        EXPECT_TRUE(std::isfinite(each->mCentre.x));
    }
    EXPECT_EQ(route.getRouteLength(), 2);
}

TEST_F(ZKNavRouteTest, SmoothingAimsAtTheRimCrossingOnTheAnimalsSide)
{
    struct Case
    {
        ZKUVector3 next;
        float nextRadius;
        bool crosses;
    } const cases[] = {{{1.5f, 0, 0}, 1.0f, true}, {{0.2f, 0, 0}, 3.0f, false}, {{5, 0, 0}, 1.0f, false},
                       {{0, 0, 0}, 1.0f, false}};
    // Two circles of radius 1 at x = 0 and 1.5 cross at x = 0.75, z = 0.66 and -0.66; the animal
    // at z = 5 gets the positive one. The other pairs do not give two crossings: one circle lies
    // inside the other, they are 5 apart, or they coincide. The aim then stays at the centre.
    for (Case const& c : cases)
    {
        ZKNavRouteSnapShot route(nullptr, 1.0f, false, false);
        route.addShape(shape({0, 0, 0}), kNavShapeLand);
        route.addShape(shape(c.next, c.nextRadius), kNavShapeLand);
        ZKNavRouteCircleOverlap().smooth(route, {0, 0, 5});
        ZKUVector3 const aim = route.getRouteShapes()[0]->mSmoothPos;
        if (c.crosses)
        {
            EXPECT_NEAR(aim.x, 0.75f, 1e-4f);
            EXPECT_GT(aim.z, 0.0f);
            // The aim must lie on the first circle's rim, so the squares add up to 1.
            EXPECT_NEAR(aim.x * aim.x + aim.z * aim.z, 1.0f, 1e-4f);
        }
        else
        {
            EXPECT_EQ(aim, ZKUVector3(0, 0, 0)) << c.next.x;
        }
    }
}
