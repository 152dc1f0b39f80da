// 50 animals walking over the sample exhibit: each one's footstep particle spawner (one ground ray
// into the exhibit's physics world a frame, the lawn's dust) and velocity-based effect controller,
// updated once a frame on the program's services over the baked sample disc. The memory manager's
// unit-heap blocks taken per warm frame and the heaps' growth over the run are reported (both
// should be 0).
#include "ProgramBenchSetUp.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/EntityFakes.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntity.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "game/entity/effect/QXFootstepParticleSpawnerFactory.h"
#include "game/entity/effect/QXVelocityBasedEffectControllerFactory.h"
#include "game/setting/QXSettingManager.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/ZKRayPickOutput.h"
#include "physics/havok/ZKHavokPhysicsWorld.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKAResourceSystem.h"
#include "support/RecordingErrorHandler.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// Builds the whole program's services, loads the sample exhibit and places fake animals around the
// exhibit's own one, so their rays and effects work on real ground and real resources. Two
// factories turn each animal into a pair of controllers, and one lambda updates them all as a
// frame. One frame runs untimed, then a test ray and the recorded errors decide whether the run is
// worth measuring. Objects are declared in order of dependence, services first and controllers
// after the animals, because destruction runs the other way.
constexpr int kEffectAnimals = 50;

ZKURefCountedPtr<IZKPropertyMap> effectBenchMap()
{
    return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
}

// Dust while it walks, grass bits after a switch.
ZKURefCountedPtr<IZKPropertyMap> velocityDescription()
{
    // The description is a map with one vector of pairs under the switch token. Each pair reads
    // from left to right, the particle shown first and the one it is switched to; here there is a
    // single pair, Dust to GrassBits.
    ZKURefCountedPtr<IZKPropertyMap> const description = effectBenchMap();
    ZKURefCountedPtr<IZKPropertyVector> const pairs(new ZKPropertyVector);
    auto const name = [](char16_t const* text)
    { return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, ZKUResourceName(text)); };
    pairs->addProperty(kPropertyType_propertypair,
                       ZKPropertyValueFactory::private_create_calledFromMacro(
                           kAllocBucketGeneral,
                           ZKURefCountedPtr<IZKPropertyPair>(new ZKPropertyPair(
                               kPropertyType_Resource, name(u"Particles/Dust.psys"), kPropertyType_Resource,
                               name(u"Particles/GrassBits.psys")))));
    description->setProperty(kParticleToSwitchParticleMapToken, pairs, kAllocBucketGeneral);
    return description;
}

// An animal standing at `at`, its body moving at walking pace.
ZKURefCountedPtr<ZKEntity> walkingAnimal(unsigned int guid, ZKUVector3 const& at)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = effectBenchMap();
    map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
    map->setProperty(kNameToken, ZKStringToken("EffectBenchAnimal"), kAllocBucketGeneral);
    // The raw pointer is kept just long enough to set the velocity through the fake's own type;
    // the ref-counted pointer made below then takes ownership. The horizontal speed is the root of
    // 1.5² + 0.5², about 1.58 units a second.
    auto* const physics = new FakePhysicsComponent;
    physics->linearVelocity = {1.5f, 0.0f, 0.5f};
    map->setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(physics), kAllocBucketGeneral);
    // The map is complete before the entity is built from it: GUID, name and physics component all
    // go in first.
    ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
    ZKUTransform placed;
    placed.setTranslation(at);
    entity->setWorldTransform(placed, false);
    return entity;
}

void BM_FiftyAnimalsFootstepsAndVelocityEffects(benchmark::State& state)
{
    // Declared before the services, which are built from its arguments, writer and factories, so
    // it is also destroyed after them.
    ProgramBenchStart start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    if (!loadSampleExhibitSetting(services))
    {
        // A skipped benchmark still has to leave the function itself, here before the setting is
        // dereferenced below.
        state.SkipWithError("the sample exhibit could not be shown");
        return;
    }
    IZKSetting const& setting = *services.getSettingManager().getSetting();
    IZKEntity const* const tapir = setting.getEntityManager()->getEntity(ZKStringToken("Animal")).getConst();
    if (tapir == nullptr || setting.getRayCast() == nullptr)
    {
        state.SkipWithError("the sample exhibit has no animal or no ray casts");
        return;
    }
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    // Shared by both factories, so one check after the first frame covers creation and update of
    // every controller.
    RecordingErrorHandler errors;
    QXFootstepParticleSpawnerFactory footsteps(
        {*setting.getRayCast(), services.getPhysicsWorld(), services.getSurfaceMapper(), services.getGameTime(),
         &services.getAttachmentMgr(), resources},
        services.getGUIDGeneratorB(), errors);
    // Static, so it is built once and outlives the factory and controllers that are given it, also
    // when the benchmark function is entered several times.
    static ZKURandom const sRandom;
    QXVelocityBasedEffectControllerFactory velocities(services.getGUIDGeneratorB(), resources, sRandom, errors);
    ZKURefCountedPtr<IZKPropertyMap> const velocity = velocityDescription();
    std::vector<ZKURefCountedPtr<ZKEntity>> animals;
    std::vector<std::unique_ptr<IZKController>> controllers;
    // Half a unit above the exhibit's animal, so that the rays start over the ground and not on
    // it.
    ZKUVector3 const centre = tapir->getWorldTranslation() + ZKUVector3{0.0f, 0.5f, 0.0f};
    for (int index = 0; index < kEffectAnimals; ++index)
    {
        // A grid of ten columns and five rows, 0.2 apart: x runs from -1.0 to 0.8 and z from -0.5
        // to 0.3 about the centre. Index 37 is column 7, row 3, so its offset is (0.4, 0, 0.1) and
        // its GUID 90037.
        ZKUVector3 const offset{0.2f * static_cast<float>(index % 10) - 1.0f, 0.0f,
                                0.2f * static_cast<float>(index / 10) - 0.5f};
        animals.push_back(walkingAnimal(90000u + static_cast<unsigned int>(index), centre + offset));
        // The handle has no entity manager to look the animal up in, so the animals vector must
        // keep the entity alive for as long as its controllers run.
        ZKEntityHandle handle(animals.back().get(), nullptr);
        controllers.emplace_back(footsteps.createController(services.getMessageHandler(), handle, effectBenchMap()));
        // All velocity controllers share one description, while each footstep spawner gets an
        // empty map of its own.
        controllers.emplace_back(velocities.createController(services.getMessageHandler(), handle, velocity));
    }
    auto const frame = [&]
    {
        for (auto const& controller : controllers)
        {
            controller->update();
        }
    };
    // The first update runs outside the measurement, so what the controllers set up once is not
    // counted against the warm frames.
    frame();
    ZKRayPickOutput ground;
    // One ray from the centre stands for all fifty. The gravity vector is added as it is, so it
    // gives both the ray's direction and its length. Without ground below, the benchmark would
    // time rays that miss and spawn no dust.
    if (!setting.getRayCast()->castRay(kCollisionLayerRayCollidesWithOnlyWorld, centre,
                                       centre + services.getPhysicsWorld().getGlobalGravity(), ground))
    {
        state.SkipWithError("the animals' rays find no ground");
        return;
    }
    if (!errors.reports.empty())
    {
        state.SkipWithError(errors.reports.front().c_str());
        return;
    }
    runFramesCountingHeaps(state, frame);
    // The controllers go while the animals, factories and services they were made with still
    // exist. On the early returns the reverse destruction of the locals keeps the same order.
    controllers.clear();
}
BENCHMARK(BM_FiftyAnimalsFootstepsAndVelocityEffects)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return runProgramBench(argc, argv);
}
