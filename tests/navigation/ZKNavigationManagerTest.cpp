/*
 * Runs the navigation manager as a whole: spheres go in, update() regenerates the graph, and route
 * or reachability requests are answered from it. Added spheres count for routes only after an
 * update, which is why the world builders end with one. The fixture shares one route and one path
 * code among all requests of a test, so a refused request can be seen to leave the earlier values
 * alone. The last tests feed in bad or excessive spheres and compare the reports, then check that
 * a manager that was shut down refuses further work.
 */
#include "core/message/ZKAMsg.h"
#include "navigation/NavTestSupport.h"
#include "navigation/ZKNavUtilities.h"
#include "navigation/ZKNavRouteSnapShot.h"
#include "physics/ZKNavMessageTypeRegistry.h"
#include "property/keys/ZKPropKeys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

class ZKNavigationManagerTest : public NavTest
{
protected:
    ZKNavigationManagerTest()
    {
        // The message types are registered before startup, so that the ids the tests listen for
        // exist by then.
        ZKNavMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mNav.setEntityManager(mManager);
        mNav.startup();
        mNav.setCurrentSetting(&mSetting);
    }
    ~ZKNavigationManagerTest() override { mNav.shutdown(); }

    void addSphere(NavSphere const& s, unsigned int owner = 0)
    {
        mNav.addNavShape(s.centre, s.radius, nullptr, nullptr, nullptr, ZKEntityHandle(), handle(owner), false, false,
                         s.type, s.interactable, kNavShapeCategoryDefault, -1, -1, s.maxSize, s.minSize, s.bias,
                         s.notCuttable);
    }
    // A floor of circles along x from 0 to 12, a pond beyond it from 15, and an island at 40.
    void buildWorld()
    {
        for (int i = 0; i <= 8; ++i)
        {
            addSphere({.centre = {1.5f * i, 0, 0}});
        }
        // The pond starts 3 beyond the last floor circle and 1 lower, while circles within the
        // floor and the pond are 1.5 apart. The island is 19 from the pond's last circle, so no
        // chain of circles leads to it.
        for (int i = 0; i <= 4; ++i)
        {
            addSphere({.centre = {15.0f + 1.5f * i, -1, 0}, .type = kNavShapeWater});
        }
        addSphere({.centre = {40, 0, 0}});
        mNav.update(&mShapePool);
    }
    // The floor turned north at its east end: routes around the corner keep the corner circle.
    void buildCorner()
    {
        buildWorld();
        for (int i = 1; i <= 8; ++i)
        {
            addSphere({.centre = {12, 0, 1.5f * i}});
        }
        mNav.update(&mShapePool);
    }
    bool cornerMarked() const
    {
        ZKNavigationRep::ShapeList const& shapes = *mNav.getNavigatibleRep();
        // This finds a mark on any shape. It stands for the corner because the routes asked for
        // keep just two circles, the corner and the goal.
        return std::any_of(shapes.begin(), shapes.end(), [](ZKNavShape const* s) { return s->mRouteMark; });
    }
    bool route(ZKUVector3 const& from, ZKUVector3 const& to, eNavShapeType startType = kNavShapeLand,
               eNavShapeType endType = kNavShapeLand)
    {
        return mNav.generateRoute(from, to, mRoute, mCode, startType, endType, 0.0f, 1, ZKUVector3(1, 0, 0), false);
    }

    RecordingErrorHandler mErrors;
    NavFakeSetting mSetting;
    NavFakeShapePool mShapePool;
    // Declared after the errors, setting and pool, so it is built after them and destroyed before
    // them; it is given references or pointers to them.
    ZKNavigationManager mNav{mBus, mErrors};
    ZKNavRouteSnapShot mRoute{nullptr, 1.0f, false, false};
    eNavSystemPathCodes mCode = kNavPathFound;
};

TEST_F(ZKNavigationManagerTest, ChangesOfAFrameFoldIntoOneRegeneration)
{
    NavMessageCounter counter(mBus, {ZKAMsg::NavRepChanged, ZKUMsg::RebuildRoutes});
    // The first update regenerates even without shapes, so the counts below start from 1.
    mNav.update(&mShapePool);
    ASSERT_EQ(counter.counts[ZKAMsg::NavRepChanged], 1);

    addSphere({.centre = {0, 0, 0}}, 2);
    addSphere({.centre = {1, 0, 0}}, 3);
    // Two additions and one removal send nothing by themselves; the next update answers all three
    // with one regeneration, and an update without changes does none.
    mNav.removeNavShape(ZKEntityHandle(), handle(2));
    EXPECT_EQ(counter.counts[ZKAMsg::NavRepChanged], 1);
    mNav.update(&mShapePool);
    EXPECT_EQ(counter.counts[ZKAMsg::NavRepChanged], 2);
    EXPECT_EQ(counter.counts[ZKUMsg::RebuildRoutes], 2);
    mNav.update(&mShapePool);
    EXPECT_EQ(counter.counts[ZKAMsg::NavRepChanged], 2);
    EXPECT_EQ(mNav.getRegenerationCount(), 2u);
}

TEST_F(ZKNavigationManagerTest, RequestsWithinOneShapeNeedNoSearch)
{
    buildWorld();
    // Set to another value first, to show that the request writes the code.
    mCode = kNavPathPartial;
    EXPECT_TRUE(route({0, 0, 0}, {0.3f, 0, 0.3f}));
    EXPECT_EQ(mCode, kNavPathSameShape);
    EXPECT_EQ(mRoute.getRouteState(), kNavRouteSameShape);
    EXPECT_EQ(mRoute.getCurrentTarget(), ZKUVector3(0.3f, 0, 0.3f));
    EXPECT_EQ(mRoute.getRouteLength(), 0);
}

TEST_F(ZKNavigationManagerTest, RequestsAcrossTheFloorFindSimplifiedRoutes)
{
    buildWorld();
    EXPECT_TRUE(route({0, 0, 0}, {12, 0, 0}));
    EXPECT_EQ(mCode, kNavPathFound);
    EXPECT_EQ(mRoute.getRouteState(), kNavRouteFollow);
    EXPECT_EQ(mRoute.getExitPos(), ZKUVector3(12, 0, 0));
    // A straight corridor collapses to its last circle.
    ASSERT_EQ(mRoute.getRouteLength(), 1);
    EXPECT_EQ(mRoute.getRouteShapes()[0]->mCentre, ZKUVector3(12, 0, 0));
}

TEST_F(ZKNavigationManagerTest, AStartOffTheGraphApproachesTheNearestShape)
{
    buildWorld();
    // Start type water with no water near: the ground is taken.
    EXPECT_TRUE(route({-3, 0, 0}, {6, 0, 0}, kNavShapeWater));
    EXPECT_EQ(mRoute.getRouteState(), kNavRouteApproach);
    EXPECT_EQ(mRoute.getEntryPos(), ZKUVector3(0, 0, 0));
    // Right after planning, the target is still the start position; the way onto the graph is
    // given by the entry position.
    EXPECT_EQ(mRoute.getCurrentTarget(), ZKUVector3(-3, 0, 0));

    // Nothing within reach at either end: no route, code untouched.
    mCode = kNavPathFound;
    // The goal is the centre of a floor circle, but the start is about 117 from the nearest
    // circle, which is enough to refuse the request.
    EXPECT_FALSE(route({100, 0, 100}, {6, 0, 0}));
    EXPECT_EQ(mCode, kNavPathFound);
    EXPECT_EQ(mRoute.getRouteState(), kNavRouteApproach);
}

TEST_F(ZKNavigationManagerTest, AGoalInWaterIsSearchedAsWater)
{
    NavFakeWater water;
    water.low = ZKUVector3(14, -5, -5);
    water.high = ZKUVector3(30, 0, 5);
    mSetting.water = &water;
    buildWorld();
    // The goal is passed as land, yet it lies inside the water box, and that decides: the route
    // ends on a water circle.
    EXPECT_TRUE(route({19.5f, -1, 0}, {21, -1, 0}, kNavShapeWater, kNavShapeLand));
    EXPECT_EQ(mCode, kNavPathFound);
    ASSERT_GT(mRoute.getRouteLength(), 0);
    EXPECT_EQ(mRoute.getRouteShapes().back()->mType, kNavShapeWater);
}

// Shallows: a goal in the water that a ground circle holds, and no water circle, is walked to over
// the ground; deeper in, the water's own circles take the goal.
TEST_F(ZKNavigationManagerTest, AGoalInTheShallowsOfAGroundCircleIsWalkedToOverTheGround)
{
    NavFakeWater water;
    // The box now begins at x = 11.5 and takes in the floor's last circle at x = 12, while the
    // nearest water circle is at 15.
    water.low = ZKUVector3(11.5f, -5, -5);
    water.high = ZKUVector3(30, 0, 5);
    mSetting.water = &water;
    buildWorld();
    EXPECT_TRUE(route({0, 0, 0}, {12, 0, 0}));
    EXPECT_EQ(mCode, kNavPathFound);
    ASSERT_GT(mRoute.getRouteLength(), 0);
    EXPECT_EQ(mRoute.getRouteShapes().back()->mType, kNavShapeLand);
    EXPECT_EQ(mRoute.getRouteShapes().back()->mCentre, ZKUVector3(12, 0, 0));

    EXPECT_TRUE(route({19.5f, -1, 0}, {21, -1, 0}, kNavShapeWater));
    ASSERT_GT(mRoute.getRouteLength(), 0);
    EXPECT_EQ(mRoute.getRouteShapes().back()->mType, kNavShapeWater);
}

TEST_F(ZKNavigationManagerTest, AnUnreachableGoalGivesAPartialRouteEndingAtTheLastShapeReached)
{
    buildWorld();
    // The request still returns true, so a caller has to look at the code or the partial flag to
    // learn that the exit moved from x = 40 to 12.
    EXPECT_TRUE(route({0, 0, 0}, {40, 0, 0}));
    EXPECT_EQ(mCode, kNavPathPartial);
    EXPECT_TRUE(mRoute.isPartialRoute());
    EXPECT_EQ(mRoute.getExitPos(), ZKUVector3(12, 0, 0));
    EXPECT_EQ(mRoute.getRouteShapes().back()->mCentre, ZKUVector3(12, 0, 0));
}

TEST_F(ZKNavigationManagerTest, WhereAdultsAreProhibitedRoutesReserveNothing)
{
    ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
    data->setProperty(kAdultsProhibitedFromExhibitToken, true, kAllocBucketGeneral);
    mSetting.data = data;
    // Passed again because the fixture handed over the setting before it had this data.
    mNav.setCurrentSetting(&mSetting);
    buildCorner();
    EXPECT_TRUE(route({0, 0, 0}, {12, 0, 12}));
    EXPECT_EQ(mRoute.getRouteLength(), 2);
    EXPECT_FALSE(cornerMarked());
}

TEST_F(ZKNavigationManagerTest, ReachabilityLooksDownToTheGraph)
{
    mManager.addEntityToWorld(*build(20));
    mSetting.rayCast.discs.push_back({{0, -0.5f, 0}, 100.0f, kSurfaceTypeDirt, {}});
    addSphere({.centre = {0, 0, 0}, .radius = 2.0f});
    addSphere({.centre = {10, 0, 0}, .radius = 2.0f});
    mNav.addCullingShape(ZKEntityHandle(), handle(20), {10, 0, 0}, 2.5f, kNavShapeLand);
    // The culling sphere of radius 2.5 covers the whole second circle of radius 2, so nothing is
    // left to stand on there.
    mNav.update(&mShapePool);

    struct Case
    {
        ZKUVector3 position;
        bool reachable;
    } const cases[] = {{{0, 3, 2.5f}, true}, {{0, 3, 2.7f}, false}, {{10, 0, 0}, false}, {{50, 0, 0}, false}};
    spawn(21);
    // From height 3 the entity is looked up on the ground at -0.5 below it. A point 2.5 from the
    // centre of the radius 2 circle still counts and 2.7 does not, so there is a small margin
    // beyond the rim. At x = 50 there is ground but no circle.
    for (Case const& c : cases)
    {
        ZKUTransform place;
        place.setTranslation(c.position);
        mManager.getEntityByGUID(21)->setWorldTransform(place, false);
        float diameter = -1.0f;
        EXPECT_EQ(mNav.isReachable(handle(21), diameter), c.reachable) << c.position.x << "," << c.position.z;
        // The diameter is twice the circle's radius, 2 * 2 = 4; on failure the caller's value is
        // left as it was.
        EXPECT_FLOAT_EQ(diameter, c.reachable ? 4.0f : -1.0f);
    }
    EXPECT_EQ(mSetting.rayCast.layers.back(), kCollisionLayerTerrainAndAll);
    float diameter = 0.0f;
    EXPECT_FALSE(mNav.isReachable(handle(999), diameter));
}

TEST_F(ZKNavigationManagerTest, WithoutASettingNothingIsReachableAndRoutesStillReserve)
{
    mNav.setCurrentSetting(nullptr);
    buildCorner();
    spawn(21);
    float diameter = 0.0f;
    EXPECT_FALSE(mNav.isReachable(handle(21), diameter));
    EXPECT_TRUE(route({0, 0, 0}, {12, 0, 12}));
    EXPECT_EQ(mRoute.getRouteLength(), 2);
    // Reserving is the default: it takes a setting with the adults flag to turn it off.
    EXPECT_TRUE(cornerMarked());
}

TEST_F(ZKNavigationManagerTest, SpheresWithoutAFinitePlaceOrWithARadiusOutOfRangeAreRefusedWithAReport)
{
    // NaN compares false with every number, so a check that looks only for values below 0 or above
    // the limit would let it through.
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        ZKUVector3 centre;
        float radius;
    } const cases[] = {{{nan, 0, 0}, 1.0f}, {{0, inf, 0}, 1.0f}, {{0, 0, 0}, -1.0f},
                       {{0, 0, 0}, nan},    {{0, 0, 0}, inf},    {{0, 0, 0}, ZKNavUtilities::kMaxSphereRadius * 1.01f}};
    for (Case const& c : cases)
    {
        addSphere({.centre = c.centre, .radius = c.radius});
        mNav.addCullingShape(ZKEntityHandle(), handle(0), c.centre, c.radius, kNavShapeLand);
    }
    EXPECT_TRUE(mNav.getNavigatibleRep()->empty());
    EXPECT_TRUE(mNav.getCullingShapes()->empty());
    // Six cases, each refused once as a nav sphere and once as a culling sphere.
    EXPECT_EQ(mErrors.reports.size(), 12u);
    mNav.update(&mShapePool);
}

TEST_F(ZKNavigationManagerTest, AGiantShapeCutByASphereIsRefusedAtOnceWithOneReport)
{
    addSphere({.centre = {0, 0, 0}, .radius = 5.6e10f});
    mNav.addCullingShape(ZKEntityHandle(), handle(0), {40, 0, 0}, 50.0f, kNavShapeLand);
    // The sphere was refused when it was added, so this update has no giant circle to cut; the
    // single report also shows that the culling sphere of radius 50 was accepted.
    mNav.update(&mShapePool);
    EXPECT_TRUE(mNav.getNavigatibleRep()->empty());
    EXPECT_EQ(mErrors.reports, (std::vector<std::string>{"Navigation: nav sphere of entity 0 left out: its position "
                                                         "must be finite and its radius from 0 to 100."}));
}

TEST_F(ZKNavigationManagerTest, ARegenerationStopsPlacingFillersAtTheCapWithOneReport)
{
    // Each of these circles of the largest radius, cut by a large sphere, takes about two hundred
    // fillers; together they would take more than the cap.
    float const r = ZKNavUtilities::kMaxSphereRadius;
    for (int i = 0; i < 8; ++i)
    {
        // Centres ten radii apart keep the circles from touching. Each culling sphere reaches from
        // 0.1 to 1.1 radii along x, so it bites through the rim but leaves the centre, and the
        // circle has to be tiled instead of dropped.
        ZKUVector3 const centre(10.0f * r * static_cast<float>(i), 0, 0);
        addSphere({.centre = centre, .radius = r});
        mNav.addCullingShape(ZKEntityHandle(), handle(0), centre + ZKUVector3(0.6f * r, 0, 0), 0.5f * r,
                             kNavShapeLand);
    }
    mNav.update(&mShapePool);
    // About 8 * 200 = 1600 fillers would be wanted, so the count stops exactly at the cap, and one
    // report covers all the circles left untiled.
    EXPECT_EQ(mNav.getNavRep()->getCensus().fillers, ZKNavigationRep::kMaxFillersPerRegeneration);
    EXPECT_EQ(mErrors.reports, (std::vector<std::string>{"Navigation: the cut circles need more than 1024 fillers; "
                                                         "the rest of them stay untiled."}));
}

TEST_F(ZKNavigationManagerTest, AfterShutdownEveryRequestIsRefused)
{
    buildWorld();
    // The fixture's destructor shuts the manager down once more, so a second shutdown has to be
    // harmless.
    mNav.shutdown();
    EXPECT_FALSE(route({0, 0, 0}, {6, 0, 0}));
    EXPECT_EQ(mNav.getNavigatibleRep(), nullptr);
    addSphere({.centre = {0, 0, 0}});
    mNav.update(&mShapePool);
    // This does not depend on the shutdown: it pins a message id to its number, so that
    // renumbering is noticed.
    EXPECT_EQ(ZKNavMsg::DrawNavRepAll, 15000u);
}
