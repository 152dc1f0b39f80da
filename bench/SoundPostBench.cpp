// Posting sounds through the kit sound manager into the sound kit stand-in (2-D and positional, by
// name through the stack buffer), beside OpenAL starting a prepared source. That a post takes no
// engine memory is a test's (tests/sound).
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUVector3.h"
#include "core/message/ZKUMessageManager.h"
#include "sound/SoundTestSupport.h"
#include "sound/kit/ZKWWiseSoundManagerWii.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitEngine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Compares three ways of starting a sound. The first two post the same token through a started
// sound manager, whose clock stands still, and pause the timer after each 40 posts to render the
// voices to their end. The third uses neither manager nor kit: it opens its own OpenAL device and
// context and starts one source again and again.
class SoundPostBenchTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

// A started kit sound manager on the sample disc's banks, silent output.
struct SoundPostBenchManager
{
    SoundPostBenchManager()
    {
        SoundKitStandInSetOutput(SoundKitMixer::Output::None);
        soundTestConfigure(resources, files);
        manager.startup(resources, files, nullptr);
    }
    ~SoundPostBenchManager() { manager.shutdown(); }
    // Lets every voice end, outside the timing.
    void drain()
    {
        // Rendering is what moves the voices on, so the loop ends only when the last one has
        // finished; a sound that repeats for ever would keep it here.
        while (SoundKitStandInEngine()->voiceCount() != 0)
            SoundKitStandInEngine()->render();
    }

    // The order matters: the manager is built from the members above it and must be destroyed
    // before them.
    ZKUMessageManager bus;
    SoundTestFileSystem files;
    SoundTestResourceManager resources{files};
    ZKUGUIDGenerator guids{0};
    SoundPostBenchTime time;
    ZKWWiseSoundManagerWii manager{bus, guids, resources, time};
};

void BM_Play2DSound(benchmark::State& state)
{
    SoundPostBenchManager sound;
    // Made once ahead of the loop, so the cost of interning the name is not timed.
    ZKStringToken const click("Play_UI_Click");
    unsigned long posts = 0;
    for (auto _ : state)
    {
        sound.manager.play2DSound(click, false);
        // The count goes up before the test, so the first drain follows post 40 and at most 40
        // posts lie between two drains.
        if (++posts % 40 == 0)
        {
            state.PauseTiming();
            sound.drain();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Play2DSound);

void BM_Play3DSound(benchmark::State& state)
{
    SoundPostBenchManager sound;
    ZKStringToken const click("Play_UI_Click");
    ZKUVector3 const here(1.0f, 2.0f, 3.0f);
    unsigned long posts = 0;
    for (auto _ : state)
    {
        sound.manager.play3DSound(click, here, here);
        if (++posts % 40 == 0)
        {
            state.PauseTiming();
            sound.drain();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_Play3DSound);

void BM_alSourcePlay(benchmark::State& state)
{
    ALCdevice* const device = alcLoopbackOpenDeviceSOFT(nullptr);
    // Pairs of key and value closed by a 0: stereo, 16-bit samples, 48000 Hz. A loopback context
    // has no hardware to take its format from, so it must be told.
    ALCint const attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, 48000, 0};
    ALCcontext* const context = device != nullptr ? alcCreateContext(device, attributes) : nullptr;
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE)
    {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    // 960 samples at 48000 Hz last 20 ms; at two bytes each they fill 1920 bytes.
    std::vector<short> const samples(960, 1000);
    ALuint buffer = 0;
    ALuint source = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * 2), 48000);
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    for (auto _ : state)
    {
        alSourcePlay(source);
        state.PauseTiming();
        // Stopped outside the timing, so that each timed call starts a stopped source instead of
        // restarting a playing one.
        alSourceStop(source);
        state.ResumeTiming();
    }
    // The source goes first, because OpenAL refuses to delete a buffer that is still attached to
    // one. Likewise the context is released before it is destroyed, and the device is closed last.
    alDeleteSources(1, &source);
    alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}
BENCHMARK(BM_alSourcePlay);
} // namespace

BENCHMARK_MAIN();
