// One frame of the game's physics world (its pre-step message, the fixed step and the post-step
// listeners) over 200 dynamic and 50 fixed bodies, beside the kit stand-in stepping the same scene
// on its own: the difference is what the engine's world adds to a step.
#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/ZKUMessageManager.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "physkit/hkpAgentRegisterUtil.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kDynamicBodies = 200;
constexpr int kFixedBodies = 50;
constexpr unsigned int kFrameMs = 33;
// Each iteration drops the pile afresh and steps it this long: two seconds of falling, landing and
// settling, before the bodies could fall asleep.
constexpr int kFrames = 60;

class PhysicsWorldBenchClock final : public IZKTimeProvider
{
public:
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 1000;
};

void addPhysicsWorldBenchBody(hkpWorld& world, hkpShape* shape, hkVector4 const& at, hkpMotion::MotionType motion)
{
    hkpRigidBodyCinfo info;
    info.m_shape = shape;
    info.m_position = at;
    info.m_motionType = motion;
    info.m_mass = 1.0f;
    auto* body = new hkpRigidBody(info);
    world.addEntity(body);
    body->removeReference();
}

// A ground, 49 fixed posts on a 7 x 7 grid, and 200 spheres and boxes dropped between them in
// 8 layers of 25.
void fillPhysicsWorldBenchScene(hkpWorld& world)
{
    auto* ground = new hkpBoxShape({40.0f, 0.5f, 40.0f, 0.0f});
    addPhysicsWorldBenchBody(world, ground, {0.0f, -0.5f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED);
    ground->removeReference();
    auto* post = new hkpBoxShape({0.3f, 1.0f, 0.3f, 0.0f});
    for (int i = 0; i < kFixedBodies - 1; ++i)
    {
        addPhysicsWorldBenchBody(world, post,
                                 {static_cast<float>(i % 7) * 3.0f - 9.0f, 1.0f,
                                  static_cast<float>(i / 7) * 3.0f - 9.0f, 0.0f},
                                 hkpMotion::MOTION_FIXED);
    }
    post->removeReference();
    auto* sphere = new hkpSphereShape(0.4f);
    auto* box = new hkpBoxShape({0.35f, 0.35f, 0.35f, 0.0f});
    for (int i = 0; i < kDynamicBodies; ++i)
    {
        int const cell = i % 25;
        addPhysicsWorldBenchBody(world, i % 2 == 0 ? static_cast<hkpShape*>(sphere) : box,
                                 {static_cast<float>(cell % 5) * 3.0f - 7.5f, 2.5f + static_cast<float>(i / 25),
                                  static_cast<float>(cell / 5) * 3.0f - 7.5f, 0.0f},
                                 hkpMotion::MOTION_DYNAMIC);
    }
    sphere->removeReference();
    box->removeReference();
}

// The time of one step, from the iterations' time.
benchmark::Counter physicsWorldBenchPerStep()
{
    return benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PhysicsWorldFrame(benchmark::State& state)
{
    PhysicsWorldBenchClock clock;
    ZKUTimekeeper time(clock, clock.now);
    ZKUMessageManager bus;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto* world = new ZKHavokPhysicsWorld(time, bus);
        fillPhysicsWorldBenchScene(*world->getWorld());
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i)
        {
            clock.now += kFrameMs;
            time.update();
            world->update();
        }
        state.PauseTiming();
        delete world;
        state.ResumeTiming();
    }
    state.counters["step"] = physicsWorldBenchPerStep();
}
BENCHMARK(BM_PhysicsWorldFrame)->Unit(benchmark::kMillisecond);

hkpWorld* makePhysicsWorldBenchKitWorld();

// The kit stand-in alone, same scene, same fixed step.
void BM_KitStepSameScene(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        hkpWorld* world = makePhysicsWorldBenchKitWorld();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i)
        {
            world->stepDeltaTime(ZKHavokPhysicsWorld::kFixedStep);
        }
        state.PauseTiming();
        world->removeReference();
        state.ResumeTiming();
    }
    state.counters["step"] = physicsWorldBenchPerStep();
}
BENCHMARK(BM_KitStepSameScene)->Unit(benchmark::kMillisecond);

hkpWorld* makePhysicsWorldBenchKitWorld()
{
    hkpWorldCinfo info;
    info.m_gravity = {0.0f, -9.8f, 0.0f, 0.0f};
    info.setBroadPhaseWorldSize(ZKHavokPhysicsWorld::kBroadPhaseWorldSize);
    info.m_collisionTolerance = ZKHavokPhysicsWorld::kCollisionTolerance;
    info.setupSolverInfo(hkpWorldCinfo::SOLVER_TYPE_4ITERS_MEDIUM);
    info.m_contactPointGeneration = hkpWorldCinfo::CONTACT_POINT_REJECT_MANY;
    info.m_simulationType = hkpWorldCinfo::SIMULATION_TYPE_CONTINUOUS;
    auto* world = new hkpWorld(info);
    hkpAgentRegisterUtil::registerAllAgents(world);
    fillPhysicsWorldBenchScene(*world);
    return world;
}
} // namespace
BENCHMARK_MAIN();
