// The setting's shape pool updating 100 query phantoms a frame, each overlapping two owned bodies,
// beside the world's step alone; a counting allocator shows that an update of up to 16 pairs per
// phantom allocates nothing. Then the water's post-step work: 50 bodies floating in one pond,
// stepped with the water and without it, per floating body.
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physics/havok/ZKPhysicsShapePool.h"
#include "physics/havok/ZKWater.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValue.h"
#include "support/HostAllocations.h"
#include "support/RecordingErrorHandler.h"
#include "support/LabelFigures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
// Builds a small physics world on a hand-set clock, fills it with query phantoms or with a pond,
// and times parts of its frame. Each benchmark makes its own ShapePoolBenchScene and calls one
// fill function before the first step. step() carries time from the clock through the timekeeper
// into the world, while the pool is updated by a separate call so that either cost can be timed
// apart. The scene's members lean on one another, so their declaration order is part of how it
// works.
constexpr int kQueryPhantoms = 100;
constexpr int kFloatingBodies = 50;
constexpr unsigned int kFrameMs = 33;

class ShapePoolBenchClock final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 1000;
};

// Answers with an entity manager and nothing else: camera, ray cast and water are null and the
// rest is empty. The manager is borrowed, so it must outlive this object.
class ShapePoolBenchSetting final : public IZKSetting
{
public:
    explicit ShapePoolBenchSetting(IZKEntityMgr& entities) : mEntities(entities) {}
    IZKEntityMgr* getEntityManager() const override { return &mEntities; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    IZKWorldRayCast const* getRayCast() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return {}; }
    ZKIdentifier getInstanceID() const override { return {}; }
    IZKWater* getWater() const override { return nullptr; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }

private:
    IZKEntityMgr& mEntities;
};

class ShapePoolBenchSettings final : public IZKSettingManager
{
public:
    explicit ShapePoolBenchSettings(IZKSetting& setting) : mSetting(setting) {}
    IZKSetting* getSetting() const override { return &mSetting; }
    bool hasSetting() const override { return true; }

private:
    IZKSetting& mSetting;
};

// A world on a hand-set clock with entities: each phantom's owner stands on a grid, with two
// sleeping-free owned balls resting inside its phantom on a fixed floor.
class ShapePoolBenchScene
{
public:
    // The initialisers read mClock, so it must stay declared above mTime and mWorld. The
    // timekeeper gets the clock's own starting value of 1000, and the map allocator is installed
    // before a fill function can create an entity.
    ShapePoolBenchScene() : mTime(mClock, mClock.now), mWorld(mTime, mBus)
    {
        IZKPropertyMapAllocator::sSingleton = mMapAllocator.get();
    }
    // The message types the entities and the pool send, registered before anything subscribes.
    struct Types
    {
        Types()
        {
            ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
            ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        }
        // Runs after the bus, world and entities are gone, because mTypes is declared above them
        // and members are destroyed in reverse order.
        ~Types() { ZKUMessageTypeManager::shutdown(); }
    };
    ~ShapePoolBenchScene()
    {
        // The pool was handed the templates as bare pointers, so it is destroyed before the scene
        // gives up its references to them.
        mPool.reset();
        for (hkpRigidBody* body : mTemplates)
        {
            body->removeReference();
        }
    }

    // The translation is set before the entity joins the world, so whatever reacts to its arrival
    // finds it in place.
    void addEntity(unsigned int guid, ZKUVector3 const& at)
    {
        ZKURefCountedPtr<IZKPropertyMap> map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> entity(new (kAllocBucketGeneral) ZKEntity(map));
        entity->setWorldTranslation(at);
        mEntities.adopt(entity);
        mEntities.addEntityToWorld(*entity);
    }
    // Takes over the caller's reference to the shape and returns a borrowed pointer, which stays
    // valid while the world holds the body. An owner of 0 means that no owner property is
    // attached.
    hkpRigidBody* addBody(hkpShape* shape, ZKUVector3 const& at, hkpMotion::MotionType motion,
                          unsigned int owner, hkUint32 layer = 4)
    {
        hkpRigidBodyCinfo info;
        info.m_shape = shape;
        info.m_position = {at.x, at.y, at.z, 0.0f};
        info.m_motionType = motion;
        info.m_collisionFilterInfo = layer;
        auto* const body = new hkpRigidBody(info);
        // The body holds its own reference by now, so this drops the one from the caller's new.
        // Doing it before the body is built would destroy the shape.
        shape->removeReference();
        if (owner != 0)
        {
            body->addProperty(kOwningEntityProperty, hkpPropertyValue(static_cast<int>(owner)));
        }
        mWorld.getWorld()->addEntity(body);
        // The world took a reference in addEntity and becomes the sole owner here; the two calls
        // cannot be swapped.
        body->removeReference();
        return body;
    }

    // 100 query phantoms of radius 1, two owned balls resting in each.
    void fillQueries()
    {
        mPool = std::make_unique<ZKPhysicsShapePool>(mWorld, mSettings, mBus, mClock);
        // Box sizes are half extents, so a half height of 0.5 centred at -0.5 puts the floor's top
        // at y = 0.
        addBody(new hkpBoxShape({60.0f, 0.5f, 60.0f, 0.0f}), {0.0f, -0.5f, 0.0f}, hkpMotion::MOTION_FIXED, 0,
                15);
        hkpRigidBodyCinfo info;
        info.m_shape = new hkpSphereShape(1.0f);
        info.m_motionType = hkpMotion::MOTION_FIXED;
        // One template serves all 100 registrations. It is not added to the world here, and its
        // creation reference is kept until the scene's destructor.
        mTemplates.push_back(new hkpRigidBody(info));
        info.m_shape->removeReference();
        for (int i = 0; i < kQueryPhantoms; ++i)
        {
            // Ten phantoms to a row, 5 apart, so spheres of radius 1 never touch their neighbours.
            // For i = 37 the column is 7 and the row 3, giving x = 10 and z = -10.
            ZKUVector3 const at(static_cast<float>(i % 10) * 5.0f - 25.0f, 0.5f,
                                static_cast<float>(i / 10) * 5.0f - 25.0f);
            // Each phantom uses three consecutive ids: its owner, then the owners of its two
            // balls. For i = 37 they are 211, 212 and 213.
            unsigned int const guid = 100 + static_cast<unsigned int>(i) * 3;
            addEntity(guid, at);
            addEntity(guid + 1, at);
            addEntity(guid + 2, at);
            ZKEntityHandle handle(guid, &mEntities);
            mPool->registerQueryShape(mTemplates.back(), handle, true);
            // The ball's centre is at y = 0.3 and its radius is 0.3, so it starts touching the
            // floor. It lies about 0.45 from the phantom's centre and reaches about 0.75, well
            // inside radius 1. The two balls are 0.8 apart, which leaves a gap of 0.2 between
            // them.
            addBody(new hkpSphereShape(0.3f), at + ZKUVector3(0.4f, -0.2f, 0.0f), hkpMotion::MOTION_DYNAMIC,
                    guid + 1);
            addBody(new hkpSphereShape(0.3f), at + ZKUVector3(-0.4f, -0.2f, 0.0f), hkpMotion::MOTION_DYNAMIC,
                    guid + 2);
        }
    }

    // A pond 20 x 20 with 50 light boxes afloat in it.
    void fillPond(bool withWater)
    {
        if (withWater)
        {
            mWater = std::make_unique<ZKWater>(*mWorld.getWorld(), mBus, mErrors,
                                               ZKWaterMeshExtractor::Instances{}, true);
            hkpRigidBodyCinfo info;
            // Half extents again: 20 by 20 across and 4 deep, with the surface at y = 0 and the
            // bottom at y = -4.
            info.m_shape = new hkpBoxShape({10.0f, 2.0f, 10.0f, 0.0f}, 0.0f);
            info.m_position = {0.0f, -2.0f, 0.0f, 0.0f};
            info.m_motionType = hkpMotion::MOTION_FIXED;
            // This body lives on the stack and never enters the world; it just carries the shape
            // and position into the registration call.
            hkpRigidBody volume(info);
            info.m_shape->removeReference();
            mWater->registerWaterShape(volume, kCollisionLayerWater, ZKUTransform::identity(), 1);
        }
        // The floor's top is at y = -4, level with the pond's bottom. It is added in both cases,
        // so boxes without water have something to land on.
        addBody(new hkpBoxShape({12.0f, 0.5f, 12.0f, 0.0f}), {0.0f, -4.5f, 0.0f}, hkpMotion::MOTION_FIXED, 0,
                15);
        for (int i = 0; i < kFloatingBodies; ++i)
        {
            // Seven boxes to a row, 2.5 apart, each centred on the water surface. For i = 10 the
            // column is 3 and the row 1, giving x = 0 and z = -5. Owners run from 2 to 51, never
            // 0, so each box gets an owner property.
            hkpRigidBody* const body = addBody(
                new hkpBoxShape({0.3f, 0.3f, 0.3f, 0.0f}, 0.0f),
                {static_cast<float>(i % 7) * 2.5f - 7.5f, 0.0f, static_cast<float>(i / 7) * 2.5f - 7.5f},
                hkpMotion::MOTION_DYNAMIC, 2 + static_cast<unsigned int>(i));
            hkpPropertyValue volume;
            // A box with half extents of 0.3 has edges of 0.6, and 0.6 cubed is 0.216. Keep this
            // in step with the shape's size.
            volume.setReal(0.216f);
            body->addProperty(kVolumeProperty, volume);
        }
    }

    // The order matters: the timekeeper reads the clock just moved, and the world then steps on
    // that time. Left unmoved, the clock would give the timekeeper the same reading again.
    void step()
    {
        mClock.now += kFrameMs;
        mTime.update();
        mWorld.update();
    }
    // Valid only after fillQueries, since the pointer is null until then.
    ZKPhysicsShapePool& pool() { return *mPool; }

private:
    // The entities' property maps come from pools of their own.
    ZKPropertyValue::ScopedPropertyValuePoolManager mPools{true};
    Types mTypes;
    std::unique_ptr<ZKPooledPropertyMapAllocator<4>> mMapAllocator{new (kAllocBucketGeneral)
                                                                       ZKPooledPropertyMapAllocator<4>};
    ShapePoolBenchClock mClock;
    ZKUTimekeeper mTime;
    ZKUMessageManager mBus;
    ZKHavokPhysicsWorld mWorld;
    TestEntityMgr mEntities{mBus};
    ShapePoolBenchSetting mSetting{mEntities};
    ShapePoolBenchSettings mSettings{mSetting};
    RecordingErrorHandler mErrors;
    std::unique_ptr<ZKPhysicsShapePool> mPool;
    std::unique_ptr<ZKWater> mWater;
    // Bare pointers that each own one reference, released in the destructor.
    std::vector<hkpRigidBody*> mTemplates;
};

void BM_ShapePoolUpdate100Queries(benchmark::State& state)
{
    ShapePoolBenchScene scene;
    scene.fillQueries();
    // About one second of simulated time lets the balls settle and the pool reach its working size
    // before allocations are counted.
    for (int i = 0; i < 30; ++i)
    {
        scene.step();
        scene.pool().update();
    }
    unsigned long const before = hostAllocations();
    long updates = 0;
    for (auto _ : state)
    {
        // The world is not stepped here, so every iteration meets the same resting bodies.
        scene.pool().update();
        ++updates;
    }
    // An average over the whole run: a single allocation in 1,000 updates would show as 0.001, so
    // a steady state without allocations reads exactly 0.
    labelFigures(state, {{"allocs/update", static_cast<double>(hostAllocations() - before) / static_cast<double>(updates)}});
}
BENCHMARK(BM_ShapePoolUpdate100Queries)->Unit(benchmark::kMicrosecond);

// The phantoms are registered as in the pool's benchmark, but the pool is never updated, which
// keeps its work out of this figure.
void BM_WorldStepBesideThePool(benchmark::State& state)
{
    ShapePoolBenchScene scene;
    scene.fillQueries();
    for (auto _ : state)
    {
        scene.step();
    }
}
BENCHMARK(BM_WorldStepBesideThePool)->Unit(benchmark::kMicrosecond);

// 50 bodies in the pond, stepped with the water's post-step work and without the water; the
// difference over 50 is the water's work per floating body.
void BM_FloatingBodiesStep(benchmark::State& state)
{
    ShapePoolBenchScene scene;
    scene.fillPond(state.range(0) != 0);
    for (int i = 0; i < 60; ++i)
    {
        scene.step();
    }
    auto const start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        scene.step();
    }
    std::chrono::duration<double, std::micro> const elapsed = std::chrono::steady_clock::now() - start;
    // Wall time per step shared among the boxes: 1,000 microseconds a step would read as 20 per
    // body. The check avoids dividing by zero iterations.
    labelFigures(state, {{"us/body", state.iterations() > 0 ? elapsed.count() / static_cast<double>(state.iterations()) /
                                                                    kFloatingBodies
                                                              : 0.0}});
}
BENCHMARK(BM_FloatingBodiesStep)->ArgName("water")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
} // namespace
BENCHMARK_MAIN();
