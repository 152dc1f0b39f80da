// The exhibit play reset over 20 animals and 40 spawn points (spawn points found, the placement
// file read from the resource cache, every animal placed by its needs), beside the spawn-point
// search alone: a miss that walks every point's offers. "allocations" counts the blocks the
// heaps hand out after the first search: none; a reset's own (its lists of animals and points) are
// counted beside it.
#include "ai/JVRPropKeys.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/platform/SALWii.h"
#include "entity/EntityFakes.h"
#include "entity/SettingFakes.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/gameplay/ZKEntityTeleporter.h"
#include "game/app/registry/QXMessageTypeRegistry.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXEntityPlacementDefault.h"
#include "game/entity/QXEntitySpawnPoints.h"
#include "game/entity/QXEntitySpawner.h"
#include "game/entity/QXInstanceCappedEntityManager.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/ArenaAllocations.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr unsigned int kAnimals = 20;
constexpr unsigned int kPoints = 40;

ZKURefCountedPtr<IZKPropertyMap> newMap()
{
    return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
}

// Answers each load with the same map, whatever name is asked for. The map is built once in the
// constructor, so no parsing gets into the timing.
class PlacementFileResources : public NullResourceManager
{
public:
    PlacementFileResources()
    {
        file->setProperty(kNeedsBiasSpawnPercentageToken, 100, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKPropertyVector> const events(new (kAllocBucketGeneral) ZKPropertyVector);
        // The first pair is spelled out because the list's element type is deduced from it; the
        // bare braces after it are then converted to that type. Performance points get no event
        // here, although the world's points offer them too.
        for (auto [type, event] : {std::pair{ePerceptionInfo_GrazePoint, "ToIdle"}, {ePerceptionInfo_SleepPoint, "ToSleep"},
                                   {ePerceptionInfo_DrinkPoint, "ToDrink"}})
        {
            // The new map is already in the list when it is returned, so the entry is filled in
            // place and needs no second add.
            ZKURefCountedPtr<IZKPropertyMap> const entry =
                ZKAPropertyMapList::appendNewMap(*events, kAllocBucketGeneral, kAllocBucketGeneral);
            entry->setProperty(kPerceptionInfoTypeToken, type, kAllocBucketGeneral);
            entry->setProperty(kEventToSendToken, ZKStringToken(event), kAllocBucketGeneral);
        }
        file->setProperty(kPerceptionInfoEventsToken, ZKURefCountedPtr<IZKPropertyVector>(events), kAllocBucketGeneral);
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        return ZKURefCountedConstPtr<IZKUResource>(file);
    }

    ZKURefCountedPtr<IZKPropertyMap> file = newMap();
};

// The message types, registered before the world's listeners subscribe to them.
struct RegisteredMessageTypes
{
    RegisteredMessageTypes()
    {
        ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
        ZKUMessageTypeRegistry().registerMessageTypes(types);
        ZKAMessageTypeRegistry().registerMessageTypes(types);
        QXMessageTypeRegistry().registerMessageTypes(types);
    }
};

// The constructor's body runs when all members exist, so the spawner, its services and the message
// types are ready before the first entity enters the world.
struct SpawnBenchWorld
{
    SpawnBenchWorld()
    {
        settings.setting = &setting;
        ePerceptionInfoTypes const kinds[] = {ePerceptionInfo_GrazePoint, ePerceptionInfo_DrinkPoint,
                                              ePerceptionInfo_SleepPoint, ePerceptionInfo_PerformancePoint};
        for (unsigned int i = 0; i < kPoints; ++i)
        {
            ZKURefCountedPtr<IZKPropertyMap> const map = entity(static_cast<float>(i));
            map->setProperty(kSpawnPointToken, true, kAllocBucketGeneral);
            // True for points 0, 4, 8 and so on up to 36, which makes 10 of the 40.
            map->setProperty(kIncludePointInGenericPlacementToken, i % 4 == 0, kAllocBucketGeneral);
            ZKURefCountedPtr<ZKPropertyVector> const offers(new (kAllocBucketGeneral) ZKPropertyVector);
            for (unsigned int k = 0; k < 3; ++k)
            {
                ZKURefCountedPtr<IZKPropertyMap> const offer =
                    ZKAPropertyMapList::appendNewMap(*offers, kAllocBucketGeneral, kAllocBucketGeneral);
                // Each point offers three of the four kinds, starting at its own index: point 0
                // has graze, drink and sleep, point 1 has drink, sleep and performance, point 2
                // has sleep, performance and graze. Each kind is thus on offer at 30 of the 40
                // points.
                offer->setProperty(kPerceptionInfoTypeToken, kinds[(i + k) % 4], kAllocBucketGeneral);
                ZKURefCountedPtr<IZKPropertyMap> const parameters = newMap();
                // Each offer names the play performance, whatever its kind. The search benchmark
                // relies on this: it asks for rummage, so none of the 120 offers can match.
                parameters->setProperty(kPerformanceTypeToken, kPerformanceTypePlay, kAllocBucketGeneral);
                parameters->setProperty(kPerformanceEventToken, ZKStringToken("Juggle"), kAllocBucketGeneral);
                offer->setProperty(kObjectParametersToken, parameters, kAllocBucketGeneral);
            }
            map->setProperty(kPerceptionInfoTypeListToken, ZKURefCountedPtr<IZKPropertyVector>(offers),
                             kAllocBucketGeneral);
            add(map);
        }
        for (unsigned int i = 0; i < kAnimals; ++i)
        {
            // Animals start at x 100 to 119, away from the spawn points at 0 to 39.
            ZKURefCountedPtr<IZKPropertyMap> const map = entity(100.0f + static_cast<float>(i));
            map->setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
            map->setProperty(kCanSpawnAtInteractionPointToken, true, kAllocBucketGeneral);
            // Shares the values 0, 1 and 2 among the animals: 7, 7 and 6 of them.
            map->setProperty(kPersonalityNeedsToken, i % 3, kAllocBucketGeneral);
            // Each animal gets an empty map of its own; a shared one would let one animal's
            // variables show up in another.
            map->setProperty(kEntityVariablesToken, newMap(), kAllocBucketGeneral);
            add(map);
        }
        // The three gates differ only in name; each has a default transform.
        for (char const* name : {"GateA", "GateB", "GateC"})
        {
            teleporter.addTeleportPoint(ZKStringToken(name), ZKUTransform());
        }
    }

    // Makes the part that points and animals share. GUIDs count up from 1 in order of creation, so
    // the points get 1 to 40 and the animals 41 to 60.
    ZKURefCountedPtr<IZKPropertyMap> entity(float x)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kGUIDToken, nextGUID++, kAllocBucketGeneral);
        ZKUTransform at;
        at.setTranslation(ZKUVector3(x, 0.0f, 0.0f));
        map->setProperty(kTransformToken, at, kAllocBucketGeneral);
        map->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent),
                         kAllocBucketGeneral);
        return map;
    }
    void add(ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        ZKURefCountedPtr<ZKEntity> const made(new (kAllocBucketGeneral) ZKEntity(map));
        entities.adopt(made);
        entities.addEntityToWorld(*made);
    }

    SALWii sal;
    RegisteredMessageTypes registered;
    FakeSetting setting;
    // These two refer to objects inside the setting, so the setting must be declared above them,
    // and whatever takes the bus or the entities must come below.
    ZKUMessageManager& bus = setting.bus;
    TestEntityMgr& entities = setting.entities;
    FakeSettingManager settings;
    struct Clock : IZKUTimekeeper
    {
        float getTimeSinceStartup() const override { return 0.0f; }
        float getFrameDeltaInSeconds() const override { return 0.0f; }
        void update() override {}
    } clock;
    QXInstanceCappedEntityManager capped{bus, settings, clock};
    NullResourceManager noTeleporterFile;
    ZKEntityTeleporter teleporter{bus, entities, noTeleporterFile};
    PlacementFileResources resources;
    ZKURandom random;
    RecordingErrorHandler errors;
    // Last of those that depend on others, as it is handed the bus and six services declared
    // above; it is therefore destroyed before them.
    QXEntitySpawner spawner{bus, QXEntitySpawner::Services{entities, capped, teleporter, resources, random, errors}};
    unsigned int nextGUID = 1;
};

void BM_ExhibitPlayResetOf20AnimalsOver40Points(benchmark::State& state)
{
    SpawnBenchWorld world;
    ZKUBoolMessage const reset(QXMessageTypes::ExhibitPlayReset, true);
    // Read after the world is built but before any reset has run, so whatever the first reset
    // takes is averaged in with the rest.
    unsigned long const before = arenaAllocations();
    for (auto _ : state)
    {
        world.bus.dispatchMessage(reset);
    }
    // The benchmark library divides this by the number of iterations: 500 blocks over 100 resets
    // show as 5.
    state.counters["allocations/reset"] = benchmark::Counter(static_cast<double>(arenaAllocations() - before),
                                                             benchmark::Counter::kAvgIterations);
    // Shown so that a run in which the resets reported errors can be told from one in which they
    // did not.
    state.counters["errors"] = static_cast<double>(world.errors.reports.size());
    // An item is one animal, so the rate reads as animals per second, 20 for each reset.
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kAnimals));
}

void BM_SpawnPointSearchMissOver40Points(benchmark::State& state)
{
    SpawnBenchWorld world;
    QXEntitySpawnPoints points(world.entities, world.errors);
    ZKStringToken const* event = nullptr;
    // One search before the counter is read, so that blocks taken only by a first search are not
    // counted.
    benchmark::DoNotOptimize(points.tryFindPerformancePoint(kPerformanceTypeRummage, event));
    unsigned long const before = arenaAllocations();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(points.tryFindPerformancePoint(kPerformanceTypeRummage, event));
    }
    state.counters["allocations"] = static_cast<double>(arenaAllocations() - before);
    // An item is one spawn point: 1000 searches count as 40000 items.
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kPoints));
}

BENCHMARK(BM_ExhibitPlayResetOf20AnimalsOver40Points)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpawnPointSearchMissOver40Points);
} // namespace

BENCHMARK_MAIN();
