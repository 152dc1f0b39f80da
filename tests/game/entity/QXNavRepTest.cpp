/*
 * Checks how an entity's navigation spheres are registered and removed. The loader reads the list
 * under the entity's "NavRep", leaves out unusable spheres with a report, fills in defaults, and
 * hands the rest to the navigation manager, followed by the topology's edges as feelers. The
 * manager is a fake that records its calls in order, so the tests compare positions, values and
 * sequence by index. The remover works from the same property and passes on the GUIDs of the
 * parent and the entity.
 */
#include "core/math/ZKUVector2.h"
#include "entity/EntityTestSupport.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/EntityPartsFakes.h"
#include "game/entity/QXNavRepLoader.h"
#include "game/entity/QXNavRepRemover.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

#include <limits>

class QXNavRepTest : public EntityTest
{
protected:
    // A sphere at the position with the radius; further keys are set by the caller.
    ZKURefCountedPtr<IZKPropertyMap> sphere(ZKUVector3 const& position, std::optional<float> radius)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kPositionToken, position, kAllocBucketGeneral);
        // Without a radius the key is left out rather than set to zero, because the loader treats
        // the two differently: zero is registered, a missing radius is reported.
        if (radius)
        {
            map->setProperty(kRadiusToken, *radius, kAllocBucketGeneral);
        }
        return map;
    }
    // Gives the entity a "NavRep" whose "NavigationSpheres" are the spheres, in order.
    void giveNavRep(IZKEntity& entity, std::vector<ZKURefCountedPtr<IZKPropertyMap>> const& spheres)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (ZKURefCountedPtr<IZKPropertyMap> const& each : spheres)
        {
            list->addProperty(kPropertyType_propertymap,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, each));
        }
        // The key is set even for an empty list; an entity with no "NavRep" at all is one this
        // helper was not called for.
        ZKURefCountedPtr<IZKPropertyMap> const navRep = newMap();
        navRep->setProperty(kNavigationSpheresToken, list, kAllocBucketGeneral);
        entity.setProperty(kNavRepToken, navRep, kAllocBucketGeneral);
    }
    bool load(IZKEntity& entity, ZKUTransform const& world = ZKUTransform(), bool apply = false,
              unsigned int parentGUID = 0)
    {
        // A new loader is made for each call, so nothing carries over between loads except what
        // the fake manager and the error handler have recorded.
        return QXNavRepLoader(mReports).loadNavRepLoaderFromPropertyMap(
            mNav, ZKEntityHandle(&entity, &mManager), world, apply, mTopology, parentGUID, mManager);
    }

    FakeNavigationManager mNav;
    RecordingErrorHandler mReports;
    // Null unless a test sets it. With no topology no feelers are registered, which lets the other
    // tests count the spheres' calls exactly.
    ZKURefCountedConstPtr<IZKTopologyComponent> mTopology;
};

TEST_F(QXNavRepTest, RegistersZeroRadiiAndLeavesOutSpheresWithoutPositionOrRadiusWithAReport)
{
    IZKEntity& rock = spawn(7, "Rock");
    // Built by hand, since sphere() always sets a position.
    ZKURefCountedPtr<IZKPropertyMap> const noPosition = newMap();
    noPosition->setProperty(kRadiusToken, 1.0f, kAllocBucketGeneral);
    // Five spheres in order: zero radius, no radius, no position, negative radius, good. The first
    // and last are registered and the three between are reported, and the load still counts as
    // successful.
    giveNavRep(rock, {sphere({1, 0, 0}, 0.0f), sphere({2, 0, 0}, std::nullopt), noPosition,
                      sphere({3, 0, 0}, -0.5f), sphere({4, 0, 0}, 2.0f)});

    ASSERT_TRUE(load(rock));

    ASSERT_EQ(mNav.calls.size(), 2u);
    EXPECT_EQ(mNav.calls[0].position.x, 1.0f);
    EXPECT_EQ(mNav.calls[0].radius, 0.0f) << "a zero radius is a shape";
    EXPECT_EQ(mNav.calls[1].position.x, 4.0f);
    EXPECT_EQ(mReports.reports.size(), 3u) << "one report per sphere left out";
    EXPECT_NE(mReports.reports[0].find("Rock"), std::string::npos) << mReports.reports[0];
}

TEST_F(QXNavRepTest, LeavesOutSpheresWhosePlaceOrRadiusIsNoNumberOrTheRadiusTooLarge)
{
    IZKEntity& item = spawn(17, "SavedItem");
    float const nan = std::numeric_limits<float>::quiet_NaN();
    float const inf = std::numeric_limits<float>::infinity();
    // Culling shapes go through the same check: this one has a good radius but an infinite
    // position, and gives the sixth report.
    ZKURefCountedPtr<IZKPropertyMap> const culling = sphere({0, 0, -inf}, 1.0f);
    culling->setProperty(kCullingShapeToken, true, kAllocBucketGeneral);
    // Sphere 4 has a finite radius that is far above the limit of 100. Only sphere 5 passes, so
    // seven spheres give one call and six reports.
    giveNavRep(item, {sphere({nan, 0, 0}, 1.0f), sphere({0, inf, 0}, 1.0f), sphere({0, 0, 0}, nan),
                      sphere({0, 0, 0}, inf), sphere({0, 0, 0}, 5.6e10f), sphere({5, 0, 0}, 1.0f), culling});

    ASSERT_TRUE(load(item));

    ASSERT_EQ(mNav.calls.size(), 1u);
    EXPECT_EQ(mNav.calls[0].position.x, 5.0f);
    EXPECT_EQ(mReports.reports.size(), 6u);
    // Spheres 0 to 4 are all left out, so here the report's index equals the sphere's index,
    // counted from 0 in the list.
    EXPECT_EQ(mReports.reports[4], "Entity \"SavedItem\": navigation sphere 4 left out: it needs a finite "
                                   "\"Position\" and a radius from 0 to 100.");
}

TEST_F(QXNavRepTest, PassesTheTableDefaultsAndTheSphereKeysOn)
{
    IZKEntity& pool = spawn(8, "Pool");
    ZKURefCountedPtr<IZKPropertyMap> const plain = sphere({0, 0, 0}, 1.0f);
    ZKURefCountedPtr<IZKPropertyMap> const water = sphere({0, 0, 0}, 1.0f);
    water->setProperty(kTerrainTypeToken, 3, kAllocBucketGeneral);
    water->setProperty(kAnchorSphereToken, true, kAllocBucketGeneral);
    water->setProperty(kInteractableSphereToken, true, kAllocBucketGeneral);
    water->setProperty(kTeleportIDToken, 4, kAllocBucketGeneral);
    water->setProperty(kPathfindingShapeBiasToken, 0.25f, kAllocBucketGeneral);
    water->setProperty(kDoNotCutToken, true, kAllocBucketGeneral);
    water->setProperty(kAnimalSizeToken, 1, kAllocBucketGeneral);
    // The list is empty, yet the key alone is enough for the call to have destinations.
    water->setProperty(kDestinationsToken, ZKURefCountedPtr<IZKPropertyVector>(new ZKPropertyVector),
                       kAllocBucketGeneral);
    giveNavRep(pool, {plain, water});

    // The 5 is the parent's GUID, passed on as it is; the entity's own GUID, 8, comes from the
    // handle.
    ASSERT_TRUE(load(pool, ZKUTransform(), false, 5));

    ASSERT_EQ(mNav.calls.size(), 2u);
    FakeNavigationManager::Call const& byDefault = mNav.calls[0];
    // The first sphere has only a position and a radius, so the values checked from here on are
    // what the loader supplies by itself, with -1 for an absent teleport or climb set.
    EXPECT_EQ(byDefault.type, kNavShapeLand);
    EXPECT_EQ(byDefault.animalSize, 2);
    EXPECT_EQ(byDefault.minAnimalSize, 0);
    EXPECT_EQ(byDefault.teleportID, -1);
    EXPECT_EQ(byDefault.climbSetID, -1);
    EXPECT_FALSE(byDefault.anchor || byDefault.blocking || byDefault.interactable || byDefault.doNotCut);
    EXPECT_FALSE(byDefault.hasDestinations);
    EXPECT_EQ(byDefault.parentGUID, 5u);
    EXPECT_EQ(byDefault.entityGUID, 8u);
    FakeNavigationManager::Call const& given = mNav.calls[1];
    EXPECT_EQ(given.type, kNavShapeWater) << "any non-zero terrain type is water";
    EXPECT_TRUE(given.anchor && given.interactable && given.doNotCut && given.hasDestinations);
    EXPECT_EQ(given.teleportID, 4);
    EXPECT_EQ(given.animalSize, 1);
    EXPECT_EQ(given.bias, 0.25f);
}

TEST_F(QXNavRepTest, GivesADirectionOnlyAboveTheMinimumLength)
{
    struct Case
    {
        ZKUVector2 given;
        std::optional<ZKUVector3> expected;
    };
    // The length decides, not the single components: (0.05, 0.05) is about 0.07 long and gives no
    // direction, while (0.1, 0) is just long enough. The second component becomes z, and the
    // vector keeps its length instead of being normalised.
    for (Case const& c : {Case{{0.05f, 0.05f}, std::nullopt}, Case{{0.1f, 0.0f}, ZKUVector3(0.1f, 0.0f, 0.0f)},
                          Case{{0.0f, -0.5f}, ZKUVector3(0.0f, 0.0f, -0.5f)}})
    {
        mNav.calls.clear();
        IZKEntity& gate = spawn(9, "Gate");
        ZKURefCountedPtr<IZKPropertyMap> const shape = sphere({0, 0, 0}, 1.0f);
        shape->setProperty(kNavShapeDirectionToken, c.given, kAllocBucketGeneral);
        giveNavRep(gate, {shape});
        ASSERT_TRUE(load(gate));
        ASSERT_EQ(mNav.calls.size(), 1u);
        // Asserted and not just expected, because the direction is dereferenced below.
        ASSERT_EQ(mNav.calls[0].direction.has_value(), c.expected.has_value()) << c.given.x << ", " << c.given.y;
        if (c.expected)
        {
            EXPECT_EQ(*mNav.calls[0].direction, *c.expected);
        }
        // The next case spawns the gate again with the same GUID, so this one has to leave the
        // world first.
        mManager.removeEntityFromWorld(gate);
    }
}

TEST_F(QXNavRepTest, MovesPositionsAndDirectionsIntoTheWorldOnlyWhenAsked)
{
    IZKEntity& bridge = spawn(10, "Bridge");
    ZKURefCountedPtr<IZKPropertyMap> const shape = sphere({1, 0, 0}, 1.0f);
    shape->setProperty(kNavShapeDirectionToken, ZKUVector2(1.0f, 0.0f), kAllocBucketGeneral);
    giveNavRep(bridge, {shape});
    ZKUTransform world;
    world.set(3.14159265f / 2.0f, ZKUVector3(0, 1, 0));
    // The offset of 10 along z tells a turn from a move: a direction that was wrongly moved as
    // well would be off by 10 in z.
    world.setTranslation({0, 0, 10});

    ASSERT_TRUE(load(bridge, world, true));
    // The same sphere is loaded a second time. It comes out at (1, 0, 0), so the first load has
    // not written the world position back into the entity's properties.
    ASSERT_TRUE(load(bridge, world, false));

    ASSERT_EQ(mNav.calls.size(), 2u);
    ZKUVector3 const moved = world.transformPosition({1, 0, 0});
    EXPECT_NEAR(mNav.calls[0].position.x, moved.x, 1e-5f);
    EXPECT_NEAR(mNav.calls[0].position.z, moved.z, 1e-5f);
    EXPECT_NEAR(mNav.calls[0].direction->z, world.transformDirection({1, 0, 0}).z, 1e-5f)
        << "a direction is turned, not moved";
    EXPECT_EQ(mNav.calls[1].position, ZKUVector3(1, 0, 0));
}

TEST_F(QXNavRepTest, RegistersCullingShapesAfterNavShapesAndFeelersLast)
{
    IZKEntity& fence = spawn(11, "Fence");
    ZKURefCountedPtr<IZKPropertyMap> const culling = sphere({5, 0, 0}, 2.0f);
    culling->setProperty(kCullingShapeToken, true, kAllocBucketGeneral);
    culling->setProperty(kTerrainTypeToken, 1, kAllocBucketGeneral);
    // The culling sphere is first in the list but is expected third among the calls, after both
    // navigation shapes.
    giveNavRep(fence, {culling, sphere({1, 0, 0}, 1.0f), sphere({2, 0, 0}, 1.0f)});
    auto* const topology = new FakeTopology;
    // The second edge has no length, as both its ends are (1, 0, 0), and it still gets its
    // feelers.
    topology->edges = {ZKULineSegment({0, 0, 0}, {1, 0, 0}), ZKULineSegment({1, 0, 0}, {1, 0, 0})};
    topology->distances = {-1.0f, 2.0f};
    // The fixture's pointer keeps the topology alive, so the raw pointer stays usable for the
    // checks below.
    mTopology = topology;

    ASSERT_TRUE(load(fence));

    EXPECT_EQ(mNav.kinds(), (std::vector<std::string>{"nav", "nav", "culling", "feelers", "feelers"}));
    EXPECT_EQ(mNav.calls[2].position.x, 5.0f);
    EXPECT_EQ(mNav.calls[2].type, kNavShapeWater);
    // Compared by address: the manager must be given the topology's own edge and not a copy.
    EXPECT_EQ(mNav.calls[3].edge, &topology->edges[0]);
    EXPECT_EQ(mNav.calls[3].distance, 1.0f) << "an edge without a distance grows feelers of 1.0";
    EXPECT_EQ(mNav.calls[4].distance, 2.0f);
}

TEST_F(QXNavRepTest, AnEntityWithoutNavRepOrSpheresRegistersNothingAndIsNotRemoved)
{
    IZKEntity& plain = spawn(12, "Plain");
    IZKEntity& empty = spawn(13, "Empty");
    // A "NavRep" without the list of spheres: for loading it counts as nothing, for removal it is
    // enough.
    empty.setProperty(kNavRepToken, newMap(), kAllocBucketGeneral);
    EXPECT_FALSE(load(plain));
    EXPECT_FALSE(load(empty));

    QXNavRepRemover remover(mNav);
    remover.removeEntityFromNavRep(ZKEntityHandle(), ZKEntityHandle(&plain, &mManager));
    EXPECT_TRUE(mNav.calls.empty());
    // No entity with GUID 3 is spawned here; the handle is made from the number, which reaches the
    // manager as the parent's GUID.
    remover.removeEntityFromNavRep(ZKEntityHandle(3, &mManager), ZKEntityHandle(&empty, &mManager));
    EXPECT_EQ(mNav.kinds(), (std::vector<std::string>{"remove"}));
    EXPECT_EQ(mNav.calls[0].parentGUID, 3u);
    EXPECT_EQ(mNav.calls[0].entityGUID, 13u);
}
