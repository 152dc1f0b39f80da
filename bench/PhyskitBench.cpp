// The physics kit stand-in against the same scene in plain simulation code, and its ray casts over
// a scene of the exhibit's size and over the exhibit's own baked physics.
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpClosestRayHitCollector.h"
#include "physkit/hkpCollisionListener.h"
#include "physkit/hkpPhysicsData.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSimpleMeshShape.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldRayCastInput.h"

#include "platform/physkit/SceneFileTestSupport.h"
#include "support/LabelFigures.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Times a falling pile of 500 bodies in the kit and again directly in Bullet, then single ray
// casts through two kit worlds. Both piles take their positions and shape choice from the same two
// functions, so they differ only in the code that builds and steps them. The pile benchmarks build
// a new scene for every iteration with the clock paused, because 300 steps of a thirtieth of a
// second, ten simulated seconds, leave the old one changed. The ray benchmarks build one world of
// bodies and reuse it for the whole run.
constexpr float kStep = 1.0f / 30.0f;
constexpr int kSteps = 300;
constexpr int kPileSide = 10;
constexpr int kPileLayers = 5;

// The place of pile body i: a 10 x 10 grid, five layers high, every other body a sphere.
btVector3 pilePosition(int i)
{
    // Body 237 is in layer 2, cell 37, so column 7 and row 3, which places it at x 2.7, y 3.4, z
    // -1.7.
    int const layer = i / (kPileSide * kPileSide);
    int const cell = i % (kPileSide * kPileSide);
    return btVector3(static_cast<float>(cell % kPileSide) * 1.1f - 5.0f, 1.0f + static_cast<float>(layer) * 1.2f,
                     static_cast<float>(cell / kPileSide) * 1.1f - 5.0f);
}

// Rows and layers both hold an even number of bodies, so parity follows the column: spheres start
// above spheres and boxes above boxes.
bool isSphere(int i)
{
    return i % 2 == 0;
}

// The world keeps the body alive after the local reference is dropped. The returned pointer is
// therefore borrowed and good only while the body stays in the world.
hkpRigidBody* addKitBody(hkpWorld& world, hkpShape* shape, btVector3 const& at, hkpMotion::MotionType motion)
{
    hkpRigidBodyCinfo info;
    info.m_shape = shape;
    info.m_position = {at.x(), at.y(), at.z(), 0.0f};
    info.m_motionType = motion;
    // The same 0.1 diagonal that PlainPile::add gives its bodies of mass 1.
    info.m_inertiaTensor.m_col0.x = info.m_inertiaTensor.m_col1.y = info.m_inertiaTensor.m_col2.z = 0.1f;
    auto* body = new hkpRigidBody(info);
    world.addEntity(body);
    body->removeReference();
    return body;
}

// The caller receives the world's reference and ends it with removeReference.
hkpWorld* makeKitPile()
{
    hkpWorldCinfo info;
    info.setBroadPhaseWorldSize(1000.0f);
    auto* world = new hkpWorld(info);
    auto* ground = new hkpBoxShape({50.0f, 0.5f, 50.0f, 0.0f}, 0.0f);
    // Half a metre thick each way and centred at -0.5, the ground has its top at y = 0. The lowest
    // layer starts at y = 1, so it falls before it lands.
    addKitBody(*world, ground, btVector3(0.0f, -0.5f, 0.0f), hkpMotion::MOTION_FIXED);
    ground->removeReference();
    auto* sphere = new hkpSphereShape(0.5f);
    auto* box = new hkpBoxShape({0.45f, 0.45f, 0.45f, 0.0f});
    for (int i = 0; i < kPileSide * kPileSide * kPileLayers; ++i)
        addKitBody(*world, isSphere(i) ? static_cast<hkpShape*>(sphere) : box, pilePosition(i),
                   hkpMotion::MOTION_DYNAMIC);
    // All 500 bodies share these two shapes. The local references may go only now that the bodies
    // hold their own.
    sphere->removeReference();
    box->removeReference();
    return world;
}

// The same scene made directly in the simulation, with the stand-in's settings.
struct PlainPile
{
    // The world is given the addresses of the other parts, so they have to be declared before it
    // and so be built first.
    PlainPile() : dispatcher(&configuration), world(&dispatcher, &broadPhase, &solver, &configuration)
    {
        world.setGravity(btVector3(0.0f, -9.8f, 0.0f));
        world.getSolverInfo().m_numIterations = 4;
        add(&ground, 0.0f, btVector3(0.0f, -0.5f, 0.0f));
        // Changing the margin makes Bullet recompute the implicit extents, so those are set
        // second. A core of 0.45 plus a margin of 0.05 gives a half extent of 0.5, equal to the
        // sphere's radius.
        box.setMargin(0.05f);
        box.setImplicitShapeDimensions(btVector3(0.45f, 0.45f, 0.45f));
        for (int i = 0; i < kPileSide * kPileSide * kPileLayers; ++i)
            add(isSphere(i) ? static_cast<btCollisionShape*>(&sphere) : &box, 1.0f, pilePosition(i));
    }
    // The bodies are declared last and so destroyed first. They have to leave the world before
    // that, or it would still point at them.
    ~PlainPile()
    {
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }
    void add(btCollisionShape* shape, float mass, btVector3 const& at)
    {
        // The inertia is scaled by the mass, so the ground's mass of 0 gives zero inertia as well,
        // which Bullet treats as a static body.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, btVector3(0.1f, 0.1f, 0.1f) * mass);
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = 0.5f;
        info.m_restitution = 0.4f;
        info.m_angularDamping = 0.05f;
        // Each body is allocated separately because the world keeps its raw address, which must
        // not change when the vector grows.
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadPhase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape ground{btVector3(50.0f, 0.5f, 50.0f)};
    btSphereShape sphere{0.5f};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// Hears every contact and does nothing, as the game's collision manager stands in the world.
struct QuietListener : hkpCollisionListener
{
    void contactPointAddedCallback(hkpContactPointAddedEvent&) override {}
    void contactPointConfirmedCallback(hkpContactPointConfirmedEvent&) override {}
    void contactPointRemovedCallback(hkpContactPointRemovedEvent&) override {}
};

// Argument 1: with a collision listener in the world.
void BM_PileOf500_StandIn(benchmark::State& state)
{
    QuietListener listener;
    for (auto _ : state)
    {
        state.PauseTiming();
        hkpWorld* world = makeKitPile();
        // The two arguments run the same scene, so the gap between their times is the cost of
        // reporting contacts to a listener that ignores them.
        if (state.range(0))
            world->addCollisionListener(&listener);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i)
            world->stepDeltaTime(kStep);
        state.PauseTiming();
        world->removeReference();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PileOf500_StandIn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PileOf500_PlainSimulation(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto pile = std::make_unique<PlainPile>();
        state.ResumeTiming();
        // With zero substeps allowed, Bullet advances by exactly the time passed in, as one step.
        // This keeps the count at 300, the same as the kit's.
        for (int i = 0; i < kSteps; ++i)
            pile->world.stepSimulation(kStep, 0, kStep);
        state.PauseTiming();
        pile.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PileOf500_PlainSimulation)->Unit(benchmark::kMillisecond);

// An exhibit-sized scene: a 40 m triangle ground, a fence of boxes round it, rocks on it.
hkpWorld* makeExhibitLikeScene()
{
    auto* world = new hkpWorld(hkpWorldCinfo());
    std::vector<hkVector4> vertices;
    std::vector<hkpSimpleMeshShape::Triangle> triangles;
    int const cells = 20;
    // Makes 21 x 21 vertices two metres apart, from -20 to 20. The remainder gives repeatable
    // bumps between 0 and 0.4 m: x = 1, z = 0 gives 7 % 5 = 2, a height of 0.2.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            vertices.push_back({static_cast<float>(x) * 2.0f - 20.0f, 0.1f * static_cast<float>((x * 7 + z * 3) % 5),
                                static_cast<float>(z) * 2.0f - 20.0f, 0.0f});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
        {
            // Index of the cell's first corner in rows of 21. For x = 2, z = 1 it is 23, giving
            // triangles 23, 44, 24 and 24, 44, 45. Both wind so that their normals point up, and
            // the last cell ends at vertex 440.
            int const a = z * (cells + 1) + x;
            triangles.push_back({a, a + cells + 1, a + 1});
            triangles.push_back({a + 1, a + cells + 1, a + cells + 2});
        }
    auto* ground = new hkpSimpleMeshShape(vertices, triangles);
    addKitBody(*world, ground, btVector3(0.0f, 0.0f, 0.0f), hkpMotion::MOTION_FIXED);
    ground->removeReference();
    auto* post = new hkpBoxShape({0.1f, 1.0f, 1.0f, 0.0f});
    for (int i = 0; i < 20; ++i)
    {
        // Posts are two metres long and two apart, from -19 to 19, so each row along x = -20 and x
        // = 20 has no gaps.
        float const along = static_cast<float>(i) * 2.0f - 19.0f;
        addKitBody(*world, post, btVector3(-20.0f, 1.0f, along), hkpMotion::MOTION_FIXED);
        addKitBody(*world, post, btVector3(20.0f, 1.0f, along), hkpMotion::MOTION_FIXED);
    }
    post->removeReference();
    auto* rock = new hkpSphereShape(0.8f);
    for (int i = 0; i < 12; ++i)
        addKitBody(*world, rock, btVector3(static_cast<float>(i % 4) * 8.0f - 12.0f, 0.5f,
                                           static_cast<float>(i / 4) * 8.0f - 8.0f),
                   hkpMotion::MOTION_FIXED);
    rock->removeReference();
    return world;
}

void BM_RayCastsOverAnExhibitSizedScene(benchmark::State& state)
{
    hkpWorld* world = makeExhibitLikeScene();
    hkpWorldRayCastInput input;
    int ray = 0;
    for (auto _ : state)
    {
        // 37 and 53 share no factor with 400, so x and z each visit all 400 tenths of a metre from
        // -20 to 19.9 before the pattern repeats. Ray 3 starts at x = -8.9, z = -4.1.
        float const x = static_cast<float>(ray * 37 % 400) * 0.1f - 20.0f;
        float const z = static_cast<float>(ray * 53 % 400) * 0.1f - 20.0f;
        input.m_from = {x, 10.0f, z, 0.0f};
        // Odd rays go straight down through the ground. Even ones slant to the mirrored point and
        // end at 0.5, above the highest bump, so here they can hit only posts or rocks.
        input.m_to = ray % 2 ? hkVector4{x, -1.0f, z, 0.0f} : hkVector4{-x, 0.5f, -z, 0.0f};
        // A collector remembers its closest hit, so every ray needs an empty one.
        hkpClosestRayHitCollector collector;
        world->castRay(input, collector);
        benchmark::DoNotOptimize(collector.hasHit());
        ++ray;
    }
    state.SetItemsProcessed(state.iterations());
    world->removeReference();
}
BENCHMARK(BM_RayCastsOverAnExhibitSizedScene);

// Rays like the exhibit-sized scene's over the bodies of the exhibit's baked scene files: each file's
// first system copied into one world.
void BM_RayCastsOverTheExhibitsBakedPhysics(benchmark::State& state)
{
    hkLoader loader;
    auto* world = new hkpWorld(hkpWorldCinfo());
    std::vector<hkpPhysicsSystem*> systems;
    for (char const* file : {"ground", "fence", "rocks", "water", "exhibit"})
    {
        std::string const path =
            std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/models/exhibit/00_Retail/" + file + ".hkx";
        hkRootLevelContainer* root = loadBytes(loader, readFileBytes(path));
        auto* data = root ? static_cast<hkpPhysicsData*>(root->findObjectByType("hkpPhysicsData")) : nullptr;
        // A file that did not load, one without physics data and one with an empty system list all
        // end the benchmark here, before the first system is used.
        if (!data || data->getPhysicsSystems().empty())
        {
            state.SkipWithError("the exhibit's scene files hold no physics");
            world->removeReference();
            return;
        }
        // The world gets a copy, and the list keeps its pointer so that it can be taken out and
        // released after the loop.
        systems.push_back(data->getPhysicsSystems()[0]->clone());
        world->addPhysicsSystem(systems.back());
    }
    hkpWorldRayCastInput input;
    int ray = 0;
    int hits = 0;
    for (auto _ : state)
    {
        float const x = static_cast<float>(ray * 37 % 400) * 0.1f - 20.0f;
        float const z = static_cast<float>(ray * 53 % 400) * 0.1f - 20.0f;
        input.m_from = {x, 10.0f, z, 0.0f};
        input.m_to = ray % 2 ? hkVector4{x, -1.0f, z, 0.0f} : hkVector4{-x, 0.5f, -z, 0.0f};
        hkpClosestRayHitCollector collector;
        world->castRay(input, collector);
        hits += collector.hasHit() ? 1 : 0;
        ++ray;
    }
    state.SetItemsProcessed(state.iterations());
    // The share shows how many rays struck something, which matters when comparing times, since
    // hits and misses can cost different amounts. It is 0 when no iteration ran.
    labelFigures(state, {{"hit share",
                          state.iterations() ? static_cast<double>(hits) / static_cast<double>(state.iterations())
                                             : 0.0}});
    // Each system leaves the world before its own reference is dropped, and the world goes last.
    for (hkpPhysicsSystem* system : systems)
    {
        world->removePhysicsSystem(system);
        system->removeReference();
    }
    world->removeReference();
}
BENCHMARK(BM_RayCastsOverTheExhibitsBakedPhysics);
} // namespace

BENCHMARK_MAIN();
