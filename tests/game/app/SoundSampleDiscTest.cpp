// The program's sound services on the sample disc: the HOME menu opened and closed through the bus
// while the sound manager runs frame by frame, rendered through the loopback device into a WAV file
// whose chimes start when the menu opens and closes and which is silent elsewhere; and the exhibit's
// pond heard from beside it and from 20 m off.
#include "console/OS.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/SoundWavReading.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/IZKSoundManager.h"
#include "sound/ZKSoundEmitterManager.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitAudioFile.h"
#include "soundkit/SoundKitBank.h"
#include "soundkit/SoundKitCommandLine.h"
#include "soundkit/SoundKitEngine.h"
#include "soundkit/SoundKitRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr unsigned kSoundDiscFrameSamples = 1600;

std::vector<unsigned char> soundDiscRead(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double soundDiscSamplesSince(OSTime start)
{
    return static_cast<double>(OSGetTime() - start) * SoundKitMixer::kRate / OS_TIMER_CLOCK;
}

TEST(SoundSampleDiscTest, TheHomeMenuChimesWhenItOpensAndClosesAndTheRestIsSilent)
{
    std::filesystem::path const wav =
        std::filesystem::temp_directory_path() / ("zoo-home-" + std::to_string(getpid()) + ".wav");
    char const* const arguments[] = {"zoo", "--audio-out", wav.c_str()};
    ASSERT_TRUE(SoundKitStandInReadCommandLine(3, arguments));
    SoundKitRecorder::clear();
    // Where the menu opened and closed and where the run ended, in samples since the kit started.
    std::vector<double> changedAt;
    double endedAt = 0.0;
    {
        SampleDiscServices start;
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        EXPECT_NE(
            std::find(start.writer.lines.begin(), start.writer.lines.end(),
                      "Sound: 6 banks loaded [Init, UI, Motion, Music, Ambience, World], 65 events, output loopback " + wav.string()),
            start.writer.lines.end());
        IZKSoundManager* const sound = services.getSoundManager();
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(SoundKitStandInEngine(), nullptr);
        OSTime const kitStart = SoundKitStandInEngine()->startTime();
        // Frames of 33 ms on the stand-in's clock, as a script runs: the manager renders every other
        // frame, and the kit's output follows the clock from the kit's start.
        OSStandInSetClockStep(33);
        for (int frame = 0; frame < 300; ++frame)
        {
            OSStandInPump();
            services.getRealTime().update();
            if (frame == 150 || frame == 240)
            {
                changedAt.push_back(soundDiscSamplesSince(kitStart));
                services.getMessageHandler().dispatchMessage(
                    ZKUBoolMessage(ZKUMsg::HomeButtonMenuActivation, frame == 150));
            }
            sound->update();
        }
        endedAt = soundDiscSamplesSince(kitStart);
    }
    OSStandInSetClockStep(0);
    SoundKitStandInResetCommandLine();
    std::vector<std::string> const& calls = SoundKitRecorder::calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](std::string const& c) { return c.starts_with("WPADControlMotor "); }), 8);

    SoundKitPCM pcm;
    ASSERT_EQ(soundWavRead(wav, pcm), "");
    std::filesystem::remove(wav);
    // The WAV lasts as long as the run, from the kit's start.
    EXPECT_NEAR(static_cast<double>(pcm.frames()), endedAt, kSoundDiscFrameSamples);
    std::vector<double> const windows = soundWavWindows(pcm);
    std::vector<unsigned> const onsets = soundWavOnsets(windows, 0.01);
    ASSERT_EQ(onsets.size(), 2u);
    ASSERT_EQ(changedAt.size(), 2u);
    // Within one frame of the moments the menu opened and closed: the first loud sample (above 1 % of
    // full scale) from the window before the onset window on.
    for (unsigned i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(static_cast<double>(soundWavFirstLoudSample(pcm, onsets[i])), changedAt[i], kSoundDiscFrameSamples)
            << "onset window " << onsets[i];
    }
    // Silent before the first chime and after the second has rung out.
    EXPECT_LT(*std::max_element(windows.begin(), windows.begin() + onsets[0]), 0.001);
    unsigned const rungOut = onsets[1] + 100;
    ASSERT_LT(rungOut, windows.size());
    EXPECT_LT(*std::max_element(windows.begin() + rungOut, windows.end()), 0.001);
    // Each chime at the bank's level: the loudest window near the synthesised clip's.
    std::vector<unsigned char> const bank = soundDiscRead(std::filesystem::path(ZK_SAMPLE_DISC) /
                                                          "data/00_Retail/Sound/00_Retail/UI.bnk");
    SoundKitBank ui;
    ASSERT_EQ(ui.read(bank.data(), bank.size()), "");
    for (auto [onset, clipName] : {std::pair{onsets[0], "ChimeUp"}, std::pair{onsets[1], "ChimeDown"}})
    {
        SoundKitClip const* const clip = ui.findClip(AK::SoundEngine::GetIDFromString(clipName));
        ASSERT_NE(clip, nullptr);
        std::vector<double> const clipWindows = soundWavWindows(clip->pcm);
        double const clipPeak = *std::max_element(clipWindows.begin(), clipWindows.end());
        double const peak = *std::max_element(windows.begin() + onset, windows.begin() + onset + 50);
        std::printf("[ sound    ] %s: rendered peak window %.4f, clip's %.4f (%.1f dB)\n", clipName, peak, clipPeak,
                    20.0 * std::log10(peak / clipPeak));
        EXPECT_NEAR(20.0 * std::log10(peak / clipPeak), 0.0, 2.0) << clipName;
    }
}

// The pond's murmur, once the birds, the wind and the music are stopped, heard for two seconds from
// beside its emitter and then for two from 20 m off, facing it: the second second of each is lower by the
// "Pond" curve of the ambience bank at 20 m, and silence follows once the pond's emitter goes off.
TEST(SoundSampleDiscTest, ThePondsMurmurTwentyMetresOffIsLowerByTheBanksCurve)
{
    std::filesystem::path const wav =
        std::filesystem::temp_directory_path() / ("zoo-pond-" + std::to_string(getpid()) + ".wav");
    char const* const arguments[] = {"zoo", "--audio-out", wav.c_str()};
    ASSERT_TRUE(SoundKitStandInReadCommandLine(3, arguments));
    // Samples since the kit's start where each phase began: beside the pond, 20 m off, pond off.
    std::vector<double> phases;
    {
        SampleDiscServices start;
        QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
        ASSERT_TRUE(loadSampleExhibitSetting(services));
        IZKSoundManager& sound = *services.getSoundManager();
        ZKSoundEmitterManager& emitters = services.getSoundEmitterManager();
        IZKSoundEmitter const* const pond = emitters.getEmitter(ZKStringToken("PondMurmur"));
        ASSERT_NE(pond, nullptr);
        ASSERT_TRUE(pond->isActive());
        ZKUVector3 const at = pond->getWorldPos();
        OSTime const kitStart = SoundKitStandInEngine()->startTime();
        OSStandInSetClockStep(33);
        auto const frames = [&](int count)
        {
            for (int frame = 0; frame < count; ++frame)
            {
                OSStandInPump();
                services.getRealTime().update();
                services.getGameTime().update();
                sound.update();
                emitters.update();
                services.getMessageHandler().update();
            }
        };
        sound.setListenerOrientation(ZKUVector3(0.0f, 0.0f, -1.0f), ZKUVector3(0.0f, 1.0f, 0.0f));
        sound.setListenerPosition(at);
        // The music the exhibit's load asked for starts in the first frames.
        frames(10);
        emitters.setEmitterActive(ZKStringToken("FenceWind"), false);
        emitters.removeEmitter(ZKStringToken("ExhibitBirds"));
        for (char const* music : {"Stop_Music_Menu", "Stop_Music_Exhibit"})
            sound.play2DSound(ZKStringToken(music), false);
        for (ZKUVector3 const listener : {at, ZKUVector3(at.x, at.y, at.z + 20.0f)})
        {
            sound.setListenerPosition(listener);
            phases.push_back(soundDiscSamplesSince(kitStart));
            frames(60);
        }
        emitters.setEmitterActive(ZKStringToken("PondMurmur"), false);
        phases.push_back(soundDiscSamplesSince(kitStart));
        frames(30);
    }
    OSStandInSetClockStep(0);
    SoundKitStandInResetCommandLine();
    SoundKitPCM pcm;
    ASSERT_EQ(soundWavRead(wav, pcm), "");
    std::filesystem::remove(wav);
    std::vector<double> const windows = soundWavWindows(pcm);
    // The RMS of the second second of a phase (the first lets the loop and the new place settle).
    auto const heard = [&](unsigned phase)
    {
        auto const from = static_cast<unsigned>(phases[phase] / kSoundWavWindow) + 100;
        double sum = 0.0;
        for (unsigned i = from; i < from + 100; ++i)
            sum += windows.at(i) * windows.at(i);
        return std::sqrt(sum / 100.0);
    };
    std::vector<unsigned char> const bank =
        soundDiscRead(std::filesystem::path(ZK_SAMPLE_DISC) / "data/00_Retail/Sound/00_Retail/Ambience.bnk");
    SoundKitBank ambience;
    ASSERT_EQ(ambience.read(bank.data(), bank.size()), "");
    SoundKitAttenuation const* const curve =
        ambience.findAttenuation(AK::SoundEngine::GetIDFromString("Pond"));
    ASSERT_NE(curve, nullptr);
    double const expected = curve->gainDbAt(20.0f) - curve->gainDbAt(0.0f);
    EXPECT_NEAR(expected, -17.14, 0.01) << "-3 dB at 5 m to -36 dB at 40 m";
    ASSERT_GT(heard(0), 0.001);
    double const lowered = 20.0 * std::log10(heard(1) / heard(0));
    std::printf("[ sound    ] pond at 20 m: %.2f dB, the curve's %.2f dB\n", lowered, expected);
    EXPECT_NEAR(lowered, expected, 1.0);
    auto const quiet = static_cast<unsigned>(phases[2] / kSoundWavWindow) + 30;
    ASSERT_LT(quiet, windows.size());
    EXPECT_LT(*std::max_element(windows.begin() + quiet, windows.end()), 0.001) << "nothing else was heard";
}
} // namespace
