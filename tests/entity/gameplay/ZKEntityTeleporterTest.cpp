/*
 * Checks how a teleporter moves entities to named places: by name, by index, through a
 * TeleportEntity message on the bus, and through a helper that draws places at random. The
 * configuration map is filled in the fixture's constructor, ahead of the teleporter that each test
 * builds for itself. Test places differ only in x, so a single float tells where an entity stands.
 * A move that cannot be carried out is expected to leave the entity where it was, which is why
 * several checks compare against the old position.
 */
#include "entity/gameplay/ZKEntityTeleporter.h"
#include "core/math/ZKURandom.h"
#include "core/message/ZKAMsg.h"
#include "entity/EntityTestSupport.h"
#include "entity/gameplay/ZKEntityTeleportPoints.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
// Serves the teleporter's configuration file, naming "Proxy" the player-proxy point.
class ConfigurationResources : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        // Both the name and the type have to match; the same file asked for as another type gets
        // null, as does a different name.
        bool const asked =
            name == ZKUResourceName(ZKEntityTeleporter::kConfigurationFile) && type == kResourceTypePMap;
        return asked ? ZKURefCountedConstPtr<IZKUResource>(configuration) : nullptr;
    }

    // Reference-counted and shared: load hands out this same map, so changing it later would also
    // change what a teleporter had already been given.
    ZKURefCountedPtr<IZKPropertyMap> configuration;
};

ZKUTransform placedAt(float x)
{
    ZKUTransform t;
    t.setTranslation(ZKUVector3(x, 0.0f, 0.0f));
    return t;
}

float xOf(IZKEntity const& entity)
{
    return entity.getWorldTransform().getTranslation().x;
}

// Holds no teleporter itself. Each test makes one as a local, which is destroyed before the
// resources, bus and entity manager it was built on.
class TeleporterTest : public EntityTest
{
protected:
    TeleporterTest()
    {
        mResources.configuration = newMap();
        mResources.configuration->setProperty(kPlayerProxyPointNameToken, ZKStringToken("Proxy"),
                                              kAllocBucketGeneral);
    }

    ConfigurationResources mResources;
};
} // namespace

TEST_F(TeleporterTest, TheConfiguredPlayerProxyPointMovesEntitiesOnlyOnceAddedAndIsNotCounted)
{
    ZKEntityTeleporter teleporter(mBus, mManager, mResources);
    IZKEntity& keeper = spawn(1, "Keeper");
    keeper.setWorldTransform(placedAt(5.0f), true);

    // The configuration supplies only the name of this point, not its place. Until the point is
    // added, the move changes neither the position nor the just-teleported flag.
    teleporter.moveEntity(keeper, ZKStringToken("Proxy"));
    EXPECT_EQ(xOf(keeper), 5.0f);
    EXPECT_FALSE(keeper.getBool(kJustTeleportedToken, false));

    teleporter.addTeleportPoint(ZKStringToken("Proxy"), placedAt(7.0f));
    teleporter.moveEntity(keeper, ZKStringToken("Proxy"));
    EXPECT_EQ(xOf(keeper), 7.0f);
    EXPECT_TRUE(keeper.getBool(kJustTeleportedToken, false));
    // The proxy point can be reached by name but is held apart from the counted ones, so the count
    // stays 0 after the add.
    EXPECT_EQ(teleporter.getNumTeleportPoints(), 0u);
}

TEST_F(TeleporterTest, WithoutConfigurationThereIsNoPlayerProxyPoint)
{
    NullResourceManager none;
    ZKEntityTeleporter teleporter(mBus, mManager, none);
    // With no file served the name is empty, so "Proxy" is a point like the others and raises the
    // count to 1.
    EXPECT_TRUE(teleporter.getPlayerProxyPointName().empty());
    teleporter.addTeleportPoint(ZKStringToken("Proxy"), placedAt(7.0f));
    EXPECT_EQ(teleporter.getNumTeleportPoints(), 1u);
}

TEST_F(TeleporterTest, PointsAreFoundByNameAndIndexAndANameAddedTwiceKeepsTheCount)
{
    ZKEntityTeleporter teleporter(mBus, mManager, mResources);
    IZKEntity& keeper = spawn(1, "Keeper");
    teleporter.addTeleportPoint(ZKStringToken("Gate"), placedAt(1.0f));
    teleporter.addTeleportPoint(ZKStringToken("Pond"), placedAt(2.0f));
    // Adding "Gate" again replaces its place, 1 becoming 3, and adds no second entry.
    teleporter.addTeleportPoint(ZKStringToken("Gate"), placedAt(3.0f));
    EXPECT_EQ(teleporter.getNumTeleportPoints(), 2u);

    teleporter.moveEntity(keeper, ZKStringToken("Gate"));
    EXPECT_EQ(xOf(keeper), 3.0f);
    teleporter.moveEntity(keeper, ZKStringToken("Nowhere"));
    // With two points the valid indices are 0 and 1, so 2 is just past the end. It and the unknown
    // name both leave the keeper at 3.
    teleporter.moveEntityToTeleportPoint(keeper, 2);
    EXPECT_EQ(xOf(keeper), 3.0f);
    // Index 1 is still "Pond", at 2: adding "Gate" again did not disturb the order of the points.
    teleporter.moveEntityToTeleportPoint(keeper, 1);
    EXPECT_EQ(xOf(keeper), 2.0f);
}

TEST_F(TeleporterTest, TeleportEntityMovesTheGivenOrNamedEntityAndNothingElse)
{
    ZKEntityTeleporter teleporter(mBus, mManager, mResources);
    IZKEntity& keeper = spawn(1, "Keeper");
    IZKEntity& visitor = spawn(2, "Visitor");
    teleporter.addTeleportPoint(ZKStringToken("Gate"), placedAt(4.0f));
    // Builds one message, setting the entity and name keys only when they are given, so that a key
    // left out can be told from one that leads nowhere. The positions are read straight after the
    // call, so the tests depend on the bus delivering within dispatchMessage.
    auto const send = [&](IZKEntity* entity, char const* name, char const* destination)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (entity != nullptr)
        {
            map->setProperty(kEntityToken, ZKEntityHandle(entity, &mManager), kAllocBucketGeneral);
        }
        if (name != nullptr)
        {
            map->setProperty(kEntityByNameToken, ZKStringToken(name), kAllocBucketGeneral);
        }
        map->setProperty(kDestinationStringToken, ZKStringToken(destination), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::TeleportEntity, map));
    };

    // Three messages that must move nobody: a name no entity has, no entity at all, and a known
    // entity with an unknown destination.
    send(nullptr, "Nobody", "Gate");
    send(nullptr, nullptr, "Gate");
    send(&keeper, nullptr, "Nowhere");
    EXPECT_EQ(xOf(keeper), 0.0f);
    EXPECT_EQ(xOf(visitor), 0.0f);

    // When both keys are present the handle wins: the keeper goes to 4 while the visitor named
    // beside it stays at 0.
    send(&keeper, "Visitor", "Gate");
    EXPECT_EQ(xOf(keeper), 4.0f);
    EXPECT_EQ(xOf(visitor), 0.0f);
    send(nullptr, "Visitor", "Gate");
    EXPECT_EQ(xOf(visitor), 4.0f);
}

TEST_F(TeleporterTest, RandomPointsVisitEachPointOnceThenStartOver)
{
    ZKEntityTeleporter teleporter(mBus, mManager, mResources);
    for (char const* name : {"A", "B", "C"})
    {
        // The letter's character code serves as x, so A, B and C stand at 65, 66 and 67 and each
        // landing identifies its point.
        teleporter.addTeleportPoint(ZKStringToken(name), placedAt(static_cast<float>(name[0])));
    }
    // A fixed seed makes the draws repeatable, though the checks below hold for whatever order
    // comes out.
    ZKURandom::setRandomSeed(7);
    // The helper takes its list of points here, before "Late" is added, so the first round covers
    // three points only.
    ZKEntityTeleportPoints points(teleporter);
    teleporter.addTeleportPoint(ZKStringToken("Late"), placedAt(99.0f));
    IZKEntity& keeper = spawn(1, "Keeper");

    std::set<float> visited;
    for (int i = 0; i < 3; ++i)
    {
        points.moveEntityToRandomTeleportPoint(keeper);
        visited.insert(xOf(keeper));
    }
    // Three moves giving three distinct places means that no point was repeated before the round
    // was used up.
    EXPECT_EQ(visited, (std::set<float>{'A', 'B', 'C'}));
    EXPECT_EQ(points.getNumUnusedPoints(), 0u);

    // The wrap-around takes in the point added late.
    points.moveEntityToRandomTeleportPoint(keeper);
    // The new round has four points and this move used one, leaving 3. Without "Late" it would be
    // 2.
    EXPECT_EQ(points.getNumUnusedPoints(), 3u);
    EXPECT_TRUE(keeper.getBool(kJustTeleportedToken, false));
}

TEST_F(TeleporterTest, AnimalsAreMadeToStandAndPlacedOnSpawnPoints)
{
    ZKEntityTeleporter teleporter(mBus, mManager, mResources);
    ZKEntityTeleportPoints points(teleporter);
    ZKURefCountedPtr<IZKPropertyMap> const map = description(1, "Okapi");
    ZKURefCountedPtr<ZKEntity> const animal = build(map);
    auto* const graph = new FakeBehaviorComponent;
    // The component is put into the map after the entity was built from it, so the test relies on
    // the entity reading this same map. The map's reference keeps the raw graph pointer valid.
    map->setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(graph),
                     kAllocBucketGeneral);

    points.forceEntityToStand(*animal);
    ZKStringToken const dance("Dance");
    points.entityPerform(*animal, &dance);
    points.entityPerform(*animal, nullptr);
    // A null name performs nothing: no event follows "Dance".
    EXPECT_EQ(graph->events, (std::vector<std::string>{"Stand", "JVR_TransitionStand", "Dance"}));

    ZKURefCountedPtr<IZKPropertyMap> const spawnMap = description(2, "Spawn");
    // Here the transform goes in before the entity is built, so the spawn point already stands at
    // 6 when it is used.
    spawnMap->setProperty(kTransformToken, placedAt(6.0f), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const spawnPoint = build(spawnMap);
    points.moveEntityToSpawnPoint(*animal, *spawnPoint);
    EXPECT_EQ(xOf(*animal), 6.0f);
}
