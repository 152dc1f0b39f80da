// One game frame of sound (1600 samples at 48 kHz) rendered through OpenAL Soft's loopback device by
// the sound kit stand-in: 64 positional voices, each attenuated by its distance to the listener and,
// in the first case, sent to one reverb; the second case has no reverb at all, for comparison.
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitBank.h"
#include "soundkit/SoundKitEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr u32 kSoundMixClip = 1, kSoundMixCurve = 2, kSoundMixEvent = 3, kSoundMixReverb = 4;
constexpr u32 kSoundMixVoices = 64;
// The clip lasts ten seconds (300 frames); the kit is started anew before its voices run out.
constexpr u32 kSoundMixClipFrames = 10 * SoundKitMixer::kRate;
constexpr u32 kSoundMixFramesPerStart = 250;

SoundKitBank soundMixBank(bool reverb)
{
    SoundKitBank bank;
    bank.id = 1;
    SoundKitClip clip{kSoundMixClip, -12.0f, {}, {}};
    SoundKitPCM tone{SoundKitMixer::kRate, 1, {}};
    for (u32 i = 0; i < kSoundMixClipFrames; ++i)
        tone.samples.push_back(s16(8000.0 * std::sin(i * 2.0 * M_PI * 330.0 / SoundKitMixer::kRate)));
    SoundKitAudioFile::encodeWAV(tone, clip.file);
    bank.clips.push_back(clip);
    bank.attenuations.push_back({kSoundMixCurve, {{0.0f, 0.0f}, {10.0f, -6.0f}, {100.0f, -40.0f}}});
    if (reverb)
        bank.environments.push_back({kSoundMixReverb, 1.5f, 0.0f, 0.8f});
    bank.events.push_back({kSoundMixEvent, {{SoundKitActionKind::Play, kSoundMixClip, kSoundMixCurve, 0}}});
    return bank;
}

// Starts the kit on the bank with every voice playing on an object of its own, in a ring around the
// listener.
void soundMixStart(std::vector<u8> const& bank, bool reverb)
{
    AkInitSettings settings;
    AkPlatformInitSettings platform;
    AK::SoundEngine::Init(&settings, &platform);
    AkBankID id = 0;
    AK::SoundEngine::LoadBank(bank.data(), u32(bank.size()), AK_DEFAULT_POOL_ID, id);
    AkEnvironmentValue const send{kSoundMixReverb, 0.5f};
    for (u32 voice = 0; voice < kSoundMixVoices; ++voice)
    {
        AkGameObjectID const object = 100 + voice;
        f32 const angle = f32(voice) * 2.0f * f32(M_PI) / kSoundMixVoices;
        f32 const distance = 2.0f + f32(voice);
        AkSoundPosition position;
        position.Position = {distance * std::cos(angle), 0.0f, distance * std::sin(angle)};
        AK::SoundEngine::RegisterGameObj(object);
        AK::SoundEngine::SetPosition(object, position);
        if (reverb)
            AK::SoundEngine::SetGameObjectEnvironmentsValues(object, &send, 1);
        AK::SoundEngine::PostEvent(kSoundMixEvent, object);
    }
}

void BM_SoundMixFrame(benchmark::State& state)
{
    bool const reverb = state.range(0) != 0;
    std::vector<u8> const bank = soundMixBank(reverb).write();
    SoundKitStandInSetOutput(SoundKitMixer::Output::Loopback);
    soundMixStart(bank, reverb);
    if (SoundKitStandInEngine() == nullptr || SoundKitStandInEngine()->voiceCount() != kSoundMixVoices)
    {
        state.SkipWithError("the kit did not start 64 voices");
        return;
    }
    u32 frames = 0;
    for (auto _ : state)
    {
        SoundKitStandInEngine()->render();
        if (++frames % kSoundMixFramesPerStart == 0)
        {
            state.PauseTiming();
            AK::SoundEngine::Term();
            soundMixStart(bank, reverb);
            state.ResumeTiming();
        }
    }
    AK::SoundEngine::Term();
    state.counters["voices"] = kSoundMixVoices;
}
BENCHMARK(BM_SoundMixFrame)->ArgName("reverb")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
