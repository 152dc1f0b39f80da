// One frame of the emitter manager with 300 emitters (a third each spot, area and linear) over the
// kit sound manager and the sound kit stand-in, beside 300 plain position calls into the stand-in.
// The frames' take from the memory manager is counted: a warm frame takes nothing.
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUVector3.h"
#include "core/message/ZKUMessageManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/SoundTestSupport.h"
#include "sound/ZKSoundEmitterFactory.h"
#include "sound/ZKSoundEmitterManager.h"
#include "sound/kit/ZKWWiseSoundManagerWii.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitEngine.h"
#include "support/LabelFigures.h"
#include "support/MemoryManagerUse.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Each benchmark builds a world with a started sound manager and 300 active emitters, made by the
// factory from property maps. The emitter benchmark first runs warm-up frames in the order
// emitters, message bus, sound manager, and keeps that order inside its loop. Only the emitters'
// update is timed and checked for memory; the bus and the sound manager then run with the timer
// paused. The plain position benchmark uses the same world but goes straight to the kit.
constexpr int kEmitterBenchCount = 300;

// The clock stands still at 0 while each frame claims 1/30 s, so nothing read from it depends on
// how fast the machine runs.
class SoundEmitterBenchTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

// The one type tag is given to the list with each value, so a caller must not mix kinds of value
// in one call.
ZKURefCountedPtr<IZKPropertyVector> soundEmitterBenchList(std::initializer_list<ZKPropertyValue*> values,
                                                          ZKPropertyType type)
{
    ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
    for (ZKPropertyValue* value : values)
        list->addProperty(type, value);
    return list;
}

// Emitter i's data: spot, area or linear by i modulo 3, spread along x.
ZKURefCountedPtr<IZKPropertyMap> soundEmitterBenchData(int i)
{
    ZKURefCountedPtr<IZKPropertyMap> data = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    char const* const types[] = {"SpotEmitter", "AreaEmitter", "LinearEmitter"};
    data->setProperty(kTypeToken, ZKStringToken(types[i % 3]), kAllocBucketGeneral);
    data->setProperty(kNameToken, ZKStringToken(("BenchEmitter" + std::to_string(i)).c_str()), kAllocBucketGeneral);
    float const x = static_cast<float>(i);
    data->setProperty(kWorldPositionToken, ZKUVector3(x, 0.0f, 0.0f), kAllocBucketGeneral);
    data->setProperty(kListOfSoundsToken,
                      soundEmitterBenchList({ZKPropertyValueFactory::private_create_calledFromMacro(
                                                kAllocBucketGeneral, ZKStringToken("Play_UI_Click"))},
                                            kPropertyType_stringtoken),
                      kAllocBucketGeneral);
    data->setProperty(kSoundMinDelayToken, 0.5f, kAllocBucketGeneral);
    data->setProperty(kSoundMaxDelayToken, 2.0f, kAllocBucketGeneral);
    // The two points lie 10 units apart along z with the emitter midway: emitter 7 gets (7, 0, -5)
    // and (7, 0, 5). Spot emitters get them too, so the maps differ only in type, name and x.
    data->setProperty(kSoundEmitterDataPointsToken,
                      soundEmitterBenchList(
                          {ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                  ZKUVector3(x, 0.0f, -5.0f)),
                           ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                  ZKUVector3(x, 0.0f, 5.0f))},
                          kPropertyType_vector3),
                      kAllocBucketGeneral);
    return data;
}

struct SoundEmitterBenchWorld
{
    SoundEmitterBenchWorld()
    {
        SoundKitStandInSetOutput(SoundKitMixer::Output::None);
        soundTestConfigure(resources, files);
        // The manager is started before the loop, because the factory is handed it for each
        // emitter.
        manager.startup(resources, files, nullptr);
        for (int i = 0; i < kEmitterBenchCount; ++i)
        {
            IZKSoundEmitter* const emitter =
                factory.createEmitterFromPropertyMap(soundEmitterBenchData(i), manager, emitters, guids);
            emitter->setActive(true);
            emitters.addEmitter(emitter);
        }
    }
    // The destructor's body runs before any member is destroyed, so the bus, resources and clock
    // still exist while the manager shuts down.
    ~SoundEmitterBenchWorld() { manager.shutdown(); }

    // Members are built from top to bottom and destroyed in reverse. The manager is built from the
    // bus, GUIDs, resources and time, and the emitter manager from the sound manager and factory,
    // so each must stay below what it uses.
    ZKUMessageManager bus;
    SoundTestFileSystem files;
    SoundTestResourceManager resources{files};
    ZKUGUIDGenerator guids{0};
    SoundEmitterBenchTime time;
    ZKWWiseSoundManagerWii manager{bus, guids, resources, time};
    ZKSoundEmitterFactory const factory;
    ZKSoundEmitterManager emitters{manager, bus, guids, factory, time};
};

void BM_SoundEmitterManagerUpdate(benchmark::State& state)
{
    SoundEmitterBenchWorld world;
    // Sixty frames of 1/30 s make 2 s of frame time, as long as the longest sound delay in the
    // emitters' data.
    for (int i = 0; i < 60; ++i)
    {
        world.emitters.update();
        world.bus.update();
        world.manager.update();
    }
    long frames = 0;
    long framesThatTook = 0;
    for (auto _ : state)
    {
        auto const before = memoryManagerUse();
        world.emitters.update();
        // Counts frames in which the figure changed, not how much was taken: 3 such frames out of
        // 200 are reported as 1.5 %.
        framesThatTook += memoryManagerUse() != before ? 1 : 0;
        ++frames;
        state.PauseTiming();
        // The kit's end-of-event messages hand the one-time emitters back.
        world.bus.update();
        world.manager.update();
        state.ResumeTiming();
    }
    // The test for zero frames avoids a division by zero when the loop never ran.
    labelFigures(state, {{"frames taking memory %", frames > 0 ? 100.0 * framesThatTook / frames : 0.0}});
}
BENCHMARK(BM_SoundEmitterManagerUpdate)->Unit(benchmark::kMicrosecond);

void BM_SoundKitSetPosition(benchmark::State& state)
{
    SoundEmitterBenchWorld world;
    // Cleared once, outside the loop; after that only X is written, so the other fields stay zero.
    AkSoundPosition position{};
    for (auto _ : state)
    {
        for (int i = 0; i < kEmitterBenchCount; ++i)
        {
            position.Position.X = static_cast<float>(i);
            // Object ids run from 1000 to 1299. One iteration makes as many calls as there are
            // emitters, so its time can be set beside one emitter frame.
            AK::SoundEngine::SetPosition(static_cast<AkGameObjectID>(1000 + i), position);
        }
    }
}
BENCHMARK(BM_SoundKitSetPosition)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
