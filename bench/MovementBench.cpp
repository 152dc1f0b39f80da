// The movement frame of 20 animals walking to their food over a floor of circles, each perceiving
// the other 19: every animal's movement controller (target sampling, planner, steering, pack
// avoidance, graph outputs) and head-look controller run once a frame. The graph is a stand-in that
// does nothing, and the animals are moved by hand in small circles, so the frame holds no graph
// work and no reroute. Beside it, the route snapshots' own step for the same 20 routes, the part of
// the frame that belongs to navigation. Steady frames allocate nothing: the heaps' block count is
// reported after the first frames.
#include "ai/JVRAnimalRecordFactory.h"
#include "ai/JVRHeadlookController.h"
#include "ai/JVRHeadlookControllerFactory.h"
#include "ai/JVRMessageTypeRegistry.h"
#include "ai/JVRMovementController.h"
#include "ai/JVRMovementControllerFactory.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRVariableTableFactory.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/platform/SALWii.h"
#include "entity/IZKHeadlookInfo.h"
#include "entity/IZKMovementInfo.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "entity/ZKHeadlookInfoFactory.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "entity/ZKPerceptionInfoContainerFactory.h"
#include "game/setting/IZKSetting.h"
#include "navigation/ZKNavRouteSnapShot.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/IZKPhysicsShapePool.h"
#include "physics/ZKNavMessageTypeRegistry.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "support/ArenaAllocations.h"
#include "support/NullBehaviorComponent.h"
#include "support/PropertyRuntime.h"
#include "support/RecordingErrorHandler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A world object sets up the message types, navigation, floor, camera and animals in its
// constructor and takes them down in its destructor. Its frame method advances a hand-driven
// clock, moves each animal along its circle and then updates the two controllers. The first
// benchmark runs warm-up frames and then times that method while watching allocations and reported
// errors. The second builds the same world but times only its own route snapshots, fed with
// positions on the same circles.
constexpr unsigned int kAnimals = 20;
// Forty frames are 1.33 seconds of the bench's clock.
constexpr unsigned int kWarmFrames = 40;
constexpr float kFrameSeconds = 1.0f / 30.0f;

// Time moves only when update is called, and by a fixed step, so the animals take the same path
// however fast the machine is.
class MovementBenchClock final : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return mNow; }
    float getFrameDeltaInSeconds() const override { return kFrameSeconds; }
    void update() override { mNow += kFrameSeconds; }

private:
    float mNow = 0.0f;
};

// No ray casts, no water.
class MovementBenchSetting final : public IZKSetting
{
public:
    // Code that takes its entity manager, camera or water from the setting gets null here and has
    // to cope with it.
    IZKEntityMgr* getEntityManager() const override { return nullptr; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    IZKWorldRayCast const* getRayCast() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return nullptr; }
    ZKIdentifier getInstanceID() const override { return {}; }
    IZKWater* getWater() const override { return nullptr; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }
};

// Drops each registration and reports no point as inside a shape, so navigation runs without a
// physics world behind it.
class MovementBenchShapePool final : public IZKPhysicsShapePool
{
public:
    void registerQueryShape(hkpRigidBody*, ZKEntityHandle&, bool) override {}
    void registerShape(hkpRigidBody*, hkpRigidBody*, ZKEntityHandle&) override {}
    void update() override {}
    void cleanupShapePool() override {}
    bool pointInShapePhantom(hkVector4 const&, hkpShapePhantom*) override { return false; }
};

ZKURefCountedPtr<IZKPropertyMap> movementBenchMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// Lays the animals out in four rows of five, 4 m apart in x and 1.5 m in z. Animal 0 stands at
// (-8, -8), animal 7 at (0, -6.5) and animal 19 at (8, -3.5), so z stays negative and the food, at
// the negated position, is across the floor.
ZKUVector3 movementBenchStart(unsigned int animal)
{
    return {-8.0f + static_cast<float>(animal % 5) * 4.0f, 0.0f, -8.0f + static_cast<float>(animal / 5) * 1.5f};
}

// A 24 m square floor of circles, one food across the floor from each animal, a camera, and the
// animals, each with its movement and head-look.
struct MovementBenchWorld
{
    // The order matters: the system layer and the message types come first, navigation starts
    // before shapes are added, and the floor is complete before any animal is made.
    MovementBenchWorld()
    {
        propertyRuntime();
        SAL::setInstance(&sal);
        ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        JVRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        ZKNavMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        navigation.setEntityManager(manager);
        navigation.startup();
        navigation.setCurrentSetting(&setting);
        float const noBias = 0.0f;
        bool const noCut = false;
        for (int x = -8; x <= 8; ++x)
        {
            // Makes 17 by 17, or 289, circles. Their centres are 1.5 m apart and their radius is 1
            // m, so neighbours in a row overlap by half a metre and the floor joins up.
            for (int z = -8; z <= 8; ++z)
            {
                navigation.addNavShape({1.5f * static_cast<float>(x), 0, 1.5f * static_cast<float>(z)}, 1.0f,
                                       nullptr, nullptr, nullptr, ZKEntityHandle(), ZKEntityHandle(), false, false,
                                       kNavShapeLand, true, kNavShapeCategoryDefault, -1, -1, 2, 0, noBias, noCut);
            }
        }
        navigation.update(&shapePool);
        // Placed before the animals because each of them takes the camera as its head-look target
        // while it is being made.
        camera = place(900, {0.0f, 2.0f, 15.0f});
        for (unsigned int a = 0; a < kAnimals; ++a)
        {
            // GUIDs run from 1 to 20, and animal() takes one off again to find the start position.
            // The foods use 501 to 520 and the camera 900, so none of them collide.
            animals.push_back(animal(1 + a));
        }
        // Needs a second pass, since each animal is told of the others' records and these exist
        // only once all the animals are made. The records sit behind unique_ptr, so their
        // addresses held while the vector grew.
        for (unsigned int a = 0; a < kAnimals; ++a)
        {
            for (unsigned int b = 0; b < kAnimals; ++b)
            {
                if (a != b)
                {
                    animals[a].movementInfo->addAnimalInfo(animals[b].self.get());
                }
            }
        }
    }
    ~MovementBenchWorld()
    {
        // The controllers go first, while the navigation, entities and tables they were built on
        // still exist. The system layer is unset last, before the member it points to is
        // destroyed.
        animals.clear();
        records.clear();
        navigation.shutdown();
        manager.deleteAllEntities(true);
        ZKUMessageTypeManager::shutdown();
        SAL::setInstance(nullptr);
    }

    struct Animal
    {
        // A plain pointer: the manager that adopted the entity keeps it alive until
        // deleteAllEntities.
        IZKEntity* entity;
        ZKURefCountedPtr<IZKMovementInfo> movementInfo;
        std::unique_ptr<ZKPerceptionInfo> self;
        std::unique_ptr<IZKUpdateable> movement;
        std::unique_ptr<IZKUpdateable> headlook;
    };

    // The local reference ends with this function, so the returned pointer is good only because
    // the manager has adopted the entity.
    IZKEntity* place(unsigned int guid, ZKUVector3 const& position)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = movementBenchMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
        entity->setWorldTranslation(position);
        manager.adopt(entity);
        manager.addEntityToWorld(*entity);
        return entity.get();
    }
    std::unique_ptr<ZKPerceptionInfo> record(IZKEntity* entity)
    {
        return std::make_unique<ZKPerceptionInfo>(ZKEntityHandle(entity, &manager), nullptr, clock);
    }
    // Builds the entity step by step: properties and transform, then the perception container and
    // the records in it, then the variable table, and last the controllers, which are given the
    // handle, the table and the container. Moving a controller up would hand it an unfinished
    // animal.
    Animal animal(unsigned int guid)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = movementBenchMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        map->setProperty(kStandRadiusToken, 0.5f, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> const own = movementBenchMap();
        // Creates the three flags as false, so that a reader finds a value from the first frame.
        for (ZKPropertyKey const* key : {&kInTransitionToken, &kHasPartialRouteToken, &kCurrentlyMovingToken})
        {
            own->setProperty(*key, false, kAllocBucketGeneral);
        }
        map->setProperty(kEntityVariablesToken, own, kAllocBucketGeneral);
        map->setProperty(kFamilyVariablesToken, movementBenchMap(), kAllocBucketGeneral);
        map->setProperty(kAnimalVariablesToken, movementBenchMap(), kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
        ZKUVector3 const start = movementBenchStart(guid - 1);
        // Facing its food, as a walking animal does: no turn needs forcing.
        ZKUVector3 const forward = (ZKUVector3(-start.x, 0.0f, -start.z) - start).normalized();
        ZKUTransform world;
        // Up crossed with forward gives the side axis: for a forward of (0, 0, 1) it is (1, 0, 0).
        // Forward has no height, so the three columns are unit vectors at right angles. Animal 0
        // at (-8, -8) faces (0.71, 0, 0.71).
        world.setCol(0, ZKUVector3(0, 1, 0).cross(forward));
        world.setCol(1, {0, 1, 0});
        world.setCol(2, forward);
        world.setTranslation(start);
        entity->setWorldTransform(world, false);
        ZKURefCountedPtr<ZKPerceptionInfoContainer> const container(ZKPerceptionInfoContainerFactory().create());
        entity->setProperty(kPerceptionInfoContainerToken, container, kAllocBucketGeneral);
        entity->setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(new NullBehaviorComponent),
                            kAllocBucketGeneral);
        ZKURefCountedPtr<IZKHeadlookInfo> const headlookInfo(ZKHeadlookInfoFactory().create());
        entity->setProperty(kHeadlookInfoToken, headlookInfo, kAllocBucketGeneral);
        JVRAnimalRecordFactory().addRecords(*entity, container);
        ZKEntityHandle handle(entity.get(), &manager);
        ZKURefCountedPtr<IZKPropertyMap> const table = tables.create(handle);
        // The entity keeps the table as a property, so it outlives this function's own pointer;
        // the controllers below are given a reference to it.
        entity->setProperty(kVariableTableToken, table, kAllocBucketGeneral);
        manager.adopt(entity);
        manager.addEntityToWorld(*entity);

        // Food is a bare entity at the mirrored start. Its record is owned by the world's list,
        // and the container gets only the pointer, which stays good when that list grows.
        records.push_back(record(place(500 + guid, {-start.x, 0.0f, -start.z})));
        container->setPerceptionInfo(ePerceptionInfo_Food, records.back().get());
        // The movement info is read back from the entity, so this must come after the records were
        // added. The two null controllers are filled in below, once their arguments are ready.
        Animal made{entity.get(), entity->getPropertyConst<ZKURefCountedPtr<IZKMovementInfo>>(kMovementInfoToken),
                    record(entity.get()), nullptr, nullptr};
        made.movementInfo->setMoveTargetType(ePerceptionInfo_Food);
        made.movementInfo->setMoveMode(ZKMovementModeTypes::kAdvance);
        headlookInfo->setTarget(ZKEntityHandle(camera, &manager));
        IJVRAISubControllerFactory::Args const args{bus, handle, *table, container, nullptr};
        made.movement.reset(movements.createController(args));
        made.headlook.reset(headlooks.createController(args));
        return made;
    }
    // Each animal walks a small circle about its start, so that it never counts as stuck.
    void frame()
    {
        // The clock moves before any controller runs, so all the animals see the same time within
        // a frame.
        clock.update();
        // Two radians a second: about 0.067 a frame, and a full circle in some 94 frames.
        float const angle = clock.getTimeSinceStartup() * 2.0f;
        for (Animal const& a : animals)
        {
            ZKUTransform world = a.entity->getWorldTransform();
            // The index comes from the element's address in the vector, so the loop must go by
            // reference; a copy would give a meaningless number.
            ZKUVector3 const start = movementBenchStart(static_cast<unsigned int>(&a - animals.data()));
            // The position is worked out afresh from the start point, so rounding doesn't add up
            // and the animal stays 1 m from its start.
            world.setTranslation(start + ZKUVector3(std::cos(angle), 0.0f, std::sin(angle)));
            a.entity->setWorldTransform(world, false);
            a.headlook->update();
            a.movement->update();
        }
    }

    // The order of these members is a rule: the manager, navigation and factories take references
    // to the bus, clock, errors and one another in their initialisers, so what they use is
    // declared above them and destroyed after them.
    SALWii sal;
    ZKUMessageManager bus;
    TestEntityMgr manager{bus};
    RecordingErrorHandler errors;
    MovementBenchClock clock;
    MovementBenchSetting setting;
    MovementBenchShapePool shapePool;
    ZKNavigationManager navigation{bus, errors};
    // Given 5000, well above the GUIDs set by hand.
    ZKUGUIDGenerator guids{5000};
    JVRVariableTableFactory tables{errors};
    JVRMovementControllerFactory movements{clock, navigation, guids, errors, nullptr};
    JVRHeadlookControllerFactory headlooks{clock, guids, errors, nullptr};
    IZKEntity* camera = nullptr;
    std::vector<std::unique_ptr<ZKPerceptionInfo>> records;
    std::vector<Animal> animals;
};

void BM_MovementFrameOfTwentyAnimals(benchmark::State& state)
{
    MovementBenchWorld world;
    for (unsigned int frame = 0; frame < kWarmFrames; ++frame)
    {
        world.frame();
    }
    // Read after the warm-up, so what the controllers take in their first frames is left out.
    unsigned long const before = arenaAllocations();
    for (auto _ : state)
    {
        world.frame();
    }
    // A total for the whole timed run, not a figure per frame, so even a single allocation in
    // thousands of frames shows.
    state.counters["allocations"] = static_cast<double>(arenaAllocations() - before);
    // Counts from the making of the world, so errors in the set-up or warm-up show here as well.
    state.counters["errors"] = static_cast<double>(world.errors.reports.size());
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kAnimals));
}

void BM_RouteSnapshotStepOfTwentyRoutes(benchmark::State& state)
{
    MovementBenchWorld world;
    std::vector<std::unique_ptr<ZKNavRouteSnapShot>> routes;
    for (unsigned int a = 0; a < kAnimals; ++a)
    {
        // Uses the animals' stand radius of 0.5, so these routes are made for bodies of the same
        // size.
        routes.push_back(std::make_unique<ZKNavRouteSnapShot>(nullptr, 0.5f, false, false));
        ZKUVector3 const start = movementBenchStart(a);
        eNavSystemPathCodes code = kNavPathFound;
        // Each route is generated once, before the loop, from an animal's start to its food; the
        // timed part only steps along it.
        world.navigation.generateRoute(start, {-start.x, 0.0f, -start.z}, *routes.back(), code, kNavShapeLand,
                                       kNavShapeLand, 1.0f, 0, ZKUVector3(0, 0, 1), false);
    }
    float angle = 0.0f;
    for (auto _ : state)
    {
        // The same angle per step as in the world's frame, so the snapshots are asked about the
        // same positions the animals pass through.
        angle += 2.0f * kFrameSeconds;
        for (unsigned int a = 0; a < kAnimals; ++a)
        {
            ZKUVector3 const at = movementBenchStart(a) + ZKUVector3(std::cos(angle), 0.0f, std::sin(angle));
            benchmark::DoNotOptimize(routes[a]->update(at, 0.5f, ZKUVector3(0, 0, 1), kNavShapeLand));
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * kAnimals));
}

BENCHMARK(BM_MovementFrameOfTwentyAnimals);
BENCHMARK(BM_RouteSnapshotStepOfTwentyRoutes);
} // namespace

BENCHMARK_MAIN();
