// 30 animals' character controllers on a floor with rocks: each frame every animal's proxy is
// synchronised in, integrated one step with the velocity its walk asks for (support, falls, water,
// shoves and bumps gathered with the controller's collectors) and read back. Beside it, the same 30
// kit proxies integrated directly with gravity alone. The host allocations of a warm frame are
// reported per frame.
#include "animation/behaviour/ZKBehaviorCharacterController.h"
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
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpCharacterProxy.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSimpleShapePhantom.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValue.h"
#include "support/HostAllocations.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Compares the engine's character controllers with the physics kit's own proxies under the same
// walk. One scene class builds the ground and then takes either animals with controllers or bare
// kit proxies, placed on the same grid. A controller frame moves an entity's position into
// physics, integrates towards the wanted spot and reads the result back, while a kit frame only
// sets a velocity and integrates. Both draw that velocity from a shared frame number, so the paths
// asked for are the same. The scene's member order matters, since later members are built from
// earlier ones.
constexpr int kAnimals = 30;
constexpr float kStepSeconds = 1.0f / 30.0f;

// Time stands still at 1000 throughout, as nothing here changes it. The length of a step reaches
// the proxies through hkStepInfo instead.
class CharacterProxyBenchClock final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 1000;
};

// A 60 x 60 floor with a row of rocks, and the animals standing on a grid between them.
class CharacterProxyBenchScene
{
public:
    // The map allocator must be in place before addAnimals creates the first property map. Boxes
    // are given by half extents: the floor's 0.5 at y -0.5 puts its top at 0, and the rocks' 0.6
    // at y 0.6 rests them on it. The rocks stand 8 apart, at x from -20 to 20.
    CharacterProxyBenchScene() : mTime(mClock, mClock.now), mWorld(mTime, mBus)
    {
        IZKPropertyMapAllocator::sSingleton = mMapAllocator.get();
        addFixed(new hkpBoxShape({30.0f, 0.5f, 30.0f, 0.0f}), {0.0f, -0.5f, 0.0f, 0.0f});
        for (int i = 0; i < 6; ++i)
        {
            addFixed(new hkpBoxShape({1.0f, 0.6f, 1.0f, 0.0f}),
                     {static_cast<float>(i) * 8.0f - 20.0f, 0.6f, 12.0f, 0.0f});
        }
    }
    // Ties the message types to the scene's lifetime: they are registered on construction, and the
    // manager is shut down on destruction.
    struct Types
    {
        Types()
        {
            ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
            ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        }
        ~Types() { ZKUMessageTypeManager::shutdown(); }
    };
    // This body runs before any member is destroyed, so the world is still there to give up its
    // phantoms. Controllers go first, as they were built on the two shapes released at the end.
    // Each phantom leaves the world before its reference is dropped, and the proxy goes last
    // because the phantom is reached through it.
    ~CharacterProxyBenchScene()
    {
        mControllers.clear();
        for (hkpCharacterProxy* proxy : mKitProxies)
        {
            mWorld.getWorld()->removePhantom(proxy->getShapePhantom());
            proxy->getShapePhantom()->removeReference();
            proxy->removeReference();
        }
        mCapsule->removeReference();
        mBump->removeReference();
    }

    // Six to a row, 6 apart: animal 8 stands at x = 2 * 6 - 15 = -3 and z = 1 * 6 - 12 = -6. The
    // last row, 24 to 29, lies at z = 12, in line with the rocks, so some of its animals walk
    // against them.
    static ZKUVector3 spot(int i)
    {
        return {static_cast<float>(i % 6) * 6.0f - 15.0f, 0.0f, static_cast<float>(i / 6) * 6.0f - 12.0f};
    }
    // Meant to be called once per scene, as a second call would repeat the GUIDs 100 to 129. Each
    // entity is placed, handed to the entity manager and added to the world before its controller
    // is built from a handle to it. The controllers share one capsule and one bump sphere.
    void addAnimals()
    {
        for (int i = 0; i < kAnimals; ++i)
        {
            unsigned int const guid = 100 + static_cast<unsigned int>(i);
            ZKURefCountedPtr<IZKPropertyMap> map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
            map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
            map->setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
            ZKURefCountedPtr<ZKEntity> entity(new (kAllocBucketGeneral) ZKEntity(map));
            entity->setWorldTranslation(spot(i));
            mEntities.adopt(entity);
            mEntities.addEntityToWorld(*entity);
            // A plain pointer, which relies on mEntities to keep the entity alive.
            mAnimals.push_back(entity.get());
            mControllers.push_back(std::make_unique<ZKBehaviorCharacterController>(
                mBus, ZKEntityHandle(entity.get(), &mEntities), mEntities, mWorld, nullptr, kControllerBehavior,
                mCapsule, hkTransform::getIdentity(), mBump, hkTransform::getIdentity()));
        }
    }
    // The phantom and the proxy start from the same position. The creation references of both are
    // kept until the scene's destructor releases them.
    void addKitProxies()
    {
        for (int i = 0; i < kAnimals; ++i)
        {
            hkTransform at = hkTransform::getIdentity();
            ZKUVector3 const p = spot(i);
            at.m_translation = {p.x, p.y, p.z, 0.0f};
            auto* const phantom = new hkpSimpleShapePhantom(mCapsule, at, 2);
            mWorld.getWorld()->addPhantom(phantom);
            hkpCharacterProxyCinfo info;
            info.m_position = at.m_translation;
            info.m_shapePhantom = phantom;
            mKitProxies.push_back(new hkpCharacterProxy(info));
        }
    }

    // Each animal walks a circle of its own: one frame of every controller.
    void controllerFrame()
    {
        ++mFrame;
        for (int i = 0; i < kAnimals; ++i)
        {
            ZKUVector3 const velocity = walk(i);
            ZKBehaviorCharacterController& c = *mControllers[static_cast<std::size_t>(i)];
            // The order matters: the entity's place goes in, the step is made, and the result
            // comes back out for the next frame's wanted position to start from. At speed 1.2 that
            // position lies 0.04 ahead.
            c.syncIntoPhysics();
            ZKUVector3 const desired = mAnimals[static_cast<std::size_t>(i)]->getWorldTransform().getTranslation() +
                                       velocity * kStepSeconds;
            c.integrateProxy(desired, velocity, hkStepInfo(0.0f, kStepSeconds));
            c.syncFromPhysics();
        }
    }
    void kitFrame()
    {
        ++mFrame;
        hkVector4 const gravity = mWorld.getWorld()->getGravity();
        for (int i = 0; i < kAnimals; ++i)
        {
            ZKUVector3 const v = walk(i);
            hkpCharacterProxy& proxy = *mKitProxies[static_cast<std::size_t>(i)];
            // Only x and z come from the walk. The proxy's own vertical speed is passed back in,
            // since a zero there would wipe out on every frame what gravity had built up.
            proxy.setLinearVelocity({v.x, proxy.getLinearVelocity().y, v.z, 0.0f});
            proxy.integrate(hkStepInfo(0.0f, kStepSeconds), gravity);
        }
    }

private:
    // Speed is a constant 1.2 while the heading turns 0.05 radians a frame, so a circle takes
    // about 126 frames and has a radius of about 0.8. Adding the index starts each animal in
    // another direction.
    ZKUVector3 walk(int i) const
    {
        float const angle = 0.05f * static_cast<float>(mFrame) + static_cast<float>(i);
        return {1.2f * std::cos(angle), 0.0f, 1.2f * std::sin(angle)};
    }
    // Takes over the caller's reference to the shape, so a freshly made shape can be passed
    // straight in. The body holds the shape and the world holds the body, which is why both
    // creation references are dropped.
    void addFixed(hkpShape* shape, hkVector4 const& at)
    {
        hkpRigidBodyCinfo info;
        info.m_shape = shape;
        info.m_position = at;
        info.m_motionType = hkpMotion::MOTION_FIXED;
        info.m_collisionFilterInfo = 15;
        auto* const body = new hkpRigidBody(info);
        shape->removeReference();
        mWorld.getWorld()->addEntity(body);
        body->removeReference();
    }

    // Declared first, so the value pools are set up before anything that stores properties and
    // torn down after it. The message types follow for the same reason, ahead of the bus and the
    // world.
    ZKPropertyValue::ScopedPropertyValuePoolManager mPools{true};
    Types mTypes;
    std::unique_ptr<ZKPooledPropertyMapAllocator<4>> mMapAllocator{new (kAllocBucketGeneral)
                                                                       ZKPooledPropertyMapAllocator<4>};
    CharacterProxyBenchClock mClock;
    ZKUTimekeeper mTime;
    ZKUMessageManager mBus;
    ZKHavokPhysicsWorld mWorld;
    TestEntityMgr mEntities{mBus};
    // The segment runs from y 0.4 to 1.2 with radius 0.4, so the capsule reaches from 0 to 1.6 and
    // its foot is at the animal's origin.
    hkpCapsuleShape* mCapsule = new hkpCapsuleShape({0.0f, 0.4f, 0.0f, 0.0f}, {0.0f, 1.2f, 0.0f, 0.0f}, 0.4f);
    hkpSphereShape* mBump = new hkpSphereShape(0.9f);
    std::vector<IZKEntity*> mAnimals;
    std::vector<std::unique_ptr<ZKBehaviorCharacterController>> mControllers;
    std::vector<hkpCharacterProxy*> mKitProxies;
    unsigned int mFrame = 0;
};

// The count is read once after thirty warm frames and again after the loop, so it spans the whole
// measured run and is divided by the frames made.
void BM_CharacterControllers30(benchmark::State& state)
{
    CharacterProxyBenchScene scene;
    scene.addAnimals();
    for (int i = 0; i < 30; ++i)
    {
        scene.controllerFrame();
    }
    unsigned long const before = hostAllocations();
    long frames = 0;
    for (auto _ : state)
    {
        scene.controllerFrame();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(hostAllocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_CharacterControllers30)->Unit(benchmark::kMicrosecond);

// No animals are added here, so the scene holds only the ground and the kit's phantoms. Time is
// the only figure, with no warm frames before it.
void BM_KitProxies30(benchmark::State& state)
{
    CharacterProxyBenchScene scene;
    scene.addKitProxies();
    for (auto _ : state)
    {
        scene.kitFrame();
    }
}
BENCHMARK(BM_KitProxies30)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
