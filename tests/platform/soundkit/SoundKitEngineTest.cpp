#include "soundkit/SoundKitEngine.h"
#include "soundkit/AkMotionEngine.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitBank.h"
#include "soundkit/SoundKitRecorder.h"

#include "console/OS.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// The kit rendering through the loopback device, with a bank of one 0.1 s tone (three game frames) and events
// that play it in 2-D, play it attenuated, play it after 200 ms with a game parameter and a state, stop it,
// and post themselves without end. The clock stands still, so the kit renders only the frames the test asks
// for.
class SoundKitEngineTest : public testing::Test
{
protected:
    static constexpr u32 kTone = 1, kCurve = 2, kHighTone = 3;
    static constexpr u32 kPlay = 10, kPlayFar = 11, kDelayed = 12, kStop = 13, kLoop = 14;
    static constexpr u32 kPlayRandom = 15, kPlaySequence = 16, kPlaySwitch = 17, kPlayMusic = 18;
    static constexpr u32 kRandom = 40, kSequence = 41, kSwitch = 42, kMusic = 43;
    static constexpr u32 kSurface = 50, kGrass = 51, kStone = 52, kMood = 53, kCalm = 54, kTense = 55;
    static constexpr u32 kVolume = 20, kPitch = 21, kLowPass = 22;
    static constexpr AkEnvID kCave = 30, kNowhere = 31;
    static constexpr AkGameObjectID kObject = 2;
    static constexpr u32 kFrame = SoundKitMixer::kFramesPerRender;

    SoundKitEngineTest()
    {
        OSStandInSetClockStep(33);
        SoundKitStandInSetOutput(SoundKitMixer::Output::Loopback);
        AkInitSettings settings;
        AkPlatformInitSettings platform;
        EXPECT_EQ(AK::SoundEngine::Init(&settings, &platform), AK_Success);
        EXPECT_EQ(AK::SoundEngine::RegisterGameObj(kObject), AK_Success);
        std::vector<u8> bytes = bank().write();
        AkBankID id = 0;
        EXPECT_EQ(AK::SoundEngine::LoadBank(bytes.data(), u32(bytes.size()), AK_DEFAULT_POOL_ID, id),
                  AK_Success);
        sEnded.clear();
    }
    ~SoundKitEngineTest() override
    {
        AK::SoundEngine::Term();
        SoundKitStandInSetOutput(SoundKitMixer::Output::Device);
        OSStandInSetClockStep(0);
    }

    static SoundKitBank bank()
    {
        SoundKitBank bank;
        bank.id = 3;
        for (auto [id, frequency] : {std::pair{kTone, 440.0}, std::pair{kHighTone, 880.0}})
        {
            SoundKitClip clip{id, 0.0f, {}, {}};
            SoundKitPCM tone{48000, 1, {}};
            for (u32 i = 0; i < 4800; ++i)
                tone.samples.push_back(s16(16000.0 * std::sin(i * 2.0 * M_PI * frequency / 48000.0)));
            EXPECT_EQ(SoundKitAudioFile::encodeWAV(tone, clip.file), "");
            bank.clips.push_back(clip);
        }
        using C = SoundKitContainerKind;
        bank.containers.push_back({kRandom, C::Random, 0, {{kTone, 0}, {kHighTone, 0}}});
        bank.containers.push_back({kSequence, C::Sequence, 0, {{kTone, 0}, {kHighTone, 0}}});
        bank.containers.push_back({kSwitch, C::Switch, kSurface, {{kTone, kGrass}, {kHighTone, kStone}}});
        bank.containers.push_back({kMusic, C::Music, kMood, {{kTone, kCalm}, {kHighTone, kTense}}});
        bank.attenuations.push_back({kCurve, {{0.0f, 0.0f}, {100.0f, -40.0f}}});
        bank.environments.push_back({kCave, 0.5f, 0.0f, 1.0f});
        // A volume parameter from 0 to 100, full volume until set.
        bank.rtpcCurves.push_back(
            {kVolume, 100.0f, {kVolume, {{0.0f, -96.0f}, {50.0f, -20.0f}, {100.0f, 0.0f}}}});
        // Pitch in cents and low-pass from 0 to 100, each the parameter's own value, none until set.
        bank.rtpcCurves.push_back(
            {kPitch, 0.0f, {kPitch, {{-2400.0f, -2400.0f}, {2400.0f, 2400.0f}}}, SoundKitRTPCTarget::Pitch});
        bank.rtpcCurves.push_back(
            {kLowPass, 0.0f, {kLowPass, {{0.0f, 0.0f}, {100.0f, 100.0f}}}, SoundKitRTPCTarget::LowPass});
        using K = SoundKitActionKind;
        bank.events.push_back({kPlay, {{K::Play, kTone, 0, 0}}});
        bank.events.push_back({kPlayFar, {{K::Play, kTone, kCurve, 0}}});
        bank.events.push_back({kDelayed,
                               {{K::SetRTPC, 7, std::bit_cast<u32>(0.25f), 0},
                                {K::SetState, 8, 9, 200},
                                {K::PostEvent, kPlay, 0, 200}}});
        bank.events.push_back({kStop, {{K::Stop, 0, 0, 0}}});
        bank.events.push_back({kLoop, {{K::PostEvent, kLoop, 0, 0}}});
        bank.events.push_back({kPlayRandom, {{K::Play, kRandom, 0, 0}}});
        bank.events.push_back({kPlaySequence, {{K::Play, kSequence, 0, 0}}});
        bank.events.push_back({kPlaySwitch, {{K::Play, kSwitch, 0, 0}}});
        bank.events.push_back({kPlayMusic, {{K::Play, kMusic, 0, 0}}});
        return bank;
    }

    // Sign changes of the left channel in one game frame: twice the tone's frequency times a frame's length.
    static u32 frameCrossings(u32 frame)
    {
        std::vector<s16> const& samples = SoundKitStandInEngine()->mixer().rendered().samples;
        u32 crossings = 0;
        for (u32 i = frame * kFrame * 2 + 2; i < (frame + 1) * kFrame * 2 && i < samples.size(); i += 2)
            crossings += (samples[i] < 0) != (samples[i - 2] < 0) ? 1 : 0;
        return crossings;
    }

    // Root mean square of the rendered samples of one game frame.
    static double frameRMS(u32 frame)
    {
        std::vector<s16> const& samples = SoundKitStandInEngine()->mixer().rendered().samples;
        double sum = 0.0;
        for (u32 i = frame * kFrame * 2; i < (frame + 1) * kFrame * 2 && i < samples.size(); ++i)
            sum += double(samples[i]) * samples[i];
        return std::sqrt(sum / (kFrame * 2));
    }

    static void render(u32 frames)
    {
        for (u32 i = 0; i < frames; ++i)
            SoundKitStandInEngine()->render();
    }

    static void onEnd(AkCallbackType type, AkCallbackInfo* info)
    {
        sEnded.push_back({type, info->pCookie, info->gameObjID, std::this_thread::get_id()});
    }
    struct Ended
    {
        AkCallbackType type;
        void* cookie;
        AkGameObjectID object;
        std::thread::id thread;
    };
    static inline std::vector<Ended> sEnded;
};
} // namespace

TEST_F(SoundKitEngineTest, PostedToneSoundsFromItsFrameForItsLengthThenEndsOnce)
{
    render(3);
    int cookie = 0;
    AkPlayingID playing = AK::SoundEngine::PostEvent(kPlay, kObject, AK_EndOfEvent, onEnd, &cookie);
    EXPECT_NE(playing, AK_INVALID_PLAYING_ID);
    render(2);
    EXPECT_TRUE(sEnded.empty());
    render(5);
    ASSERT_EQ(sEnded.size(), 1u);
    EXPECT_EQ(sEnded[0].cookie, &cookie);
    EXPECT_EQ(sEnded[0].object, kObject);
    EXPECT_NE(sEnded[0].thread, std::this_thread::get_id());
    for (u32 frame : {0u, 1u, 2u, 7u, 8u, 9u})
        EXPECT_LT(frameRMS(frame), 50.0) << frame;
    for (u32 frame : {3u, 4u, 5u})
        EXPECT_GT(frameRMS(frame), 3000.0) << frame;
    // OpenAL starts a source a few dozen samples into the frame, so its last samples spill over.
    EXPECT_LT(frameRMS(6), frameRMS(4) / 5.0);

    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zoo-soundkit-" + std::to_string(getpid()) + ".wav");
    ASSERT_TRUE(SoundKitStandInWriteWAV(path.c_str()));
    std::ifstream file(path, std::ios::binary);
    std::vector<u8> wav((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    SoundKitPCM back;
    ASSERT_EQ(SoundKitAudioFile::decode(wav.data(), wav.size(), back), "");
    EXPECT_EQ(back.samples, SoundKitStandInEngine()->mixer().rendered().samples);
    EXPECT_FALSE(SoundKitStandInWriteWAV("/nonexistent-folder/out.wav"));
}

TEST_F(SoundKitEngineTest, DelayedActionsComeDueAndTheEventEndsAfterThePostedOne)
{
    AK::SoundEngine::PostEvent(L"Delayed_Missing", kObject);
    AkPlayingID playing = AK::SoundEngine::PostEvent(kDelayed, kObject, AK_EndOfEvent, onEnd, nullptr);
    ASSERT_NE(playing, AK_INVALID_PLAYING_ID);
    SoundKitEngine const& engine = *SoundKitStandInEngine();
    EXPECT_EQ(engine.rtpc(7, kObject), 0.25f);
    EXPECT_EQ(engine.state(8), 0u);
    render(6); // 200 ms are six frames at 48 kHz.
    EXPECT_EQ(engine.state(8), 0u);
    EXPECT_EQ(engine.voiceCount(), 0u);
    render(1);
    EXPECT_EQ(engine.state(8), 9u);
    EXPECT_EQ(engine.voiceCount(), 1u);
    EXPECT_LT(frameRMS(5), 50.0);
    EXPECT_GT(frameRMS(6), 3000.0);
    render(4);
    EXPECT_EQ(sEnded.size(), 1u);
}

TEST_F(SoundKitEngineTest, StopEndsEveryVoiceOnTheObject)
{
    AK::SoundEngine::PostEvent(kPlay, kObject, AK_EndOfEvent, onEnd, nullptr);
    AK::SoundEngine::PostEvent(kDelayed, kObject, AK_EndOfEvent, onEnd, nullptr);
    render(1);
    AK::SoundEngine::PostEvent(kStop, kObject);
    render(2);
    EXPECT_EQ(SoundKitStandInEngine()->voiceCount(), 0u);
    EXPECT_EQ(sEnded.size(), 2u);
    // OpenAL fades a stopped source out over the first samples instead of cutting it.
    EXPECT_LT(frameRMS(1), frameRMS(0) / 5.0);
    EXPECT_LT(frameRMS(2), 50.0);
}

TEST_F(SoundKitEngineTest, AttenuationFollowsTheDistanceToTheListener)
{
    AkSoundPosition far;
    far.Position = {0.0f, 0.0f, 50.0f};
    ASSERT_EQ(AK::SoundEngine::SetPosition(kObject, far), AK_Success);
    AK::SoundEngine::PostEvent(kPlayFar, kObject);
    render(1);
    double farRMS = frameRMS(0);
    AK::SoundEngine::PostEvent(kPlay, kObject);
    render(1);
    double nearRMS = frameRMS(1) - farRMS;
    // 50 of 100 units on a curve to -40 dB: -20 dB, a tenth of the amplitude.
    EXPECT_NEAR(20.0 * std::log10(farRMS / nearRMS), -20.0, 2.0);
}

TEST_F(SoundKitEngineTest, VolumeParameterScalesEveryVoiceGloballyOrPerObject)
{
    // Each post plays the three-frame tone; the middle frame is measured.
    AK::SoundEngine::PostEvent(kPlay, kObject);
    render(3);
    AK::SoundEngine::SetRTPCValue(kVolume, 50.0f);
    AK::SoundEngine::PostEvent(kPlay, kObject);
    render(3);
    EXPECT_NEAR(20.0 * std::log10(frameRMS(4) / frameRMS(1)), -20.0, 1.0);
    AK::SoundEngine::SetRTPCValue(kVolume, 0.0f, kObject);
    AK::SoundEngine::PostEvent(kPlay, kObject);
    render(3);
    EXPECT_LT(frameRMS(7), 2.0);
}

TEST_F(SoundKitEngineTest, OcclusionLowersAndObstructionMuffles)
{
    AK::SoundEngine::PostEvent(kPlay, kObject);
    render(3);
    ASSERT_EQ(AK::SoundEngine::SetObjectObstructionAndOcclusion(kObject, 0, 1.0f, 0.0f), AK_Success);
    AK::SoundEngine::PostEvent(kPlay, kObject);
    render(3);
    ASSERT_EQ(AK::SoundEngine::SetObjectObstructionAndOcclusion(kObject, 0, 0.0f, 1.0f), AK_Success);
    AK::SoundEngine::PostEvent(kPlay, kObject);
    render(3);
    double obstructed = 20.0 * std::log10(frameRMS(4) / frameRMS(1));
    double occluded = 20.0 * std::log10(frameRMS(7) / frameRMS(1));
    EXPECT_LT(obstructed, -0.1);
    EXPECT_GT(obstructed, -12.0);
    EXPECT_LT(occluded, -24.0);
    EXPECT_EQ(AK::SoundEngine::SetObjectObstructionAndOcclusion(kObject, 0, 1.5f, 0.0f), AK_Fail);
    EXPECT_EQ(AK::SoundEngine::SetObjectObstructionAndOcclusion(kObject, 0, 0.0f, NAN), AK_Fail);
}

// An octave up, the tone plays at twice its frequency and ends in half the time; full low-pass muffles
// it as full obstruction does.
TEST_F(SoundKitEngineTest, PitchAndLowPassCurvesFollowTheirParameters)
{
    AK::SoundEngine::PostEvent(kPlay, kObject, AK_EndOfEvent, onEnd, nullptr);
    render(3);
    ASSERT_EQ(sEnded.size(), 1u);
    ASSERT_EQ(AK::SoundEngine::SetRTPCValue(kPitch, 1200.0f, kObject), AK_Success);
    AK::SoundEngine::PostEvent(kPlay, kObject, AK_EndOfEvent, onEnd, nullptr);
    render(2);
    EXPECT_EQ(sEnded.size(), 2u) << "three frames of tone in two at twice the speed";
    // 440 Hz crosses zero about 29 times a frame.
    EXPECT_NEAR(frameCrossings(1), 29.0, 2.0);
    EXPECT_NEAR(frameCrossings(3), 59.0, 3.0);

    AK::SoundEngine::SetRTPCValue(kPitch, 0.0f, kObject);
    AK::SoundEngine::SetRTPCValue(kLowPass, 100.0f, kObject);
    AK::SoundEngine::PostEvent(kPlay, kObject);
    render(3);
    AK::SoundEngine::SetRTPCValue(kLowPass, 0.0f, kObject);
    AK::SoundEngine::SetObjectObstructionAndOcclusion(kObject, 0, 1.0f, 0.0f);
    AK::SoundEngine::PostEvent(kPlay, kObject);
    render(3);
    double const lowPassed = 20.0 * std::log10(frameRMS(6) / frameRMS(1));
    EXPECT_LT(lowPassed, -0.1);
    EXPECT_NEAR(lowPassed, 20.0 * std::log10(frameRMS(9) / frameRMS(1)), 0.1);
}

// Each post plays a tone for three frames; the middle frame's zero crossings tell the clip a container
// chose: 440 Hz (about 29 a frame) from 880 Hz (about 59).
TEST_F(SoundKitEngineTest, ContainersChooseRandomlyInTurnOrByTheObjectsSwitch)
{
    u32 frame = 0;
    auto played = [&frame](u32 event)
    {
        AK::SoundEngine::PostEvent(event, kObject);
        u32 const voices = SoundKitStandInEngine()->voiceCount();
        render(3);
        frame += 3;
        return voices == 0 ? 0 : frameCrossings(frame - 2) > 44 ? 880 : 440;
    };
    EXPECT_EQ(played(kPlaySequence), 440);
    EXPECT_EQ(played(kPlaySequence), 880);
    EXPECT_EQ(played(kPlaySequence), 440) << "from the first again after the last";
    EXPECT_EQ(played(kPlaySwitch), 0) << "no state of the group on the object: nothing plays";
    AK::SoundEngine::SetSwitch(kSurface, kStone, kObject);
    EXPECT_EQ(played(kPlaySwitch), 880);
    AK::SoundEngine::SetSwitch(kSurface, kGrass, kObject);
    EXPECT_EQ(played(kPlaySwitch), 440);
    std::set<int> heard;
    for (int i = 0; i < 20; ++i)
        heard.insert(played(kPlayRandom));
    EXPECT_EQ(heard, (std::set<int>{440, 880}));
}

// Music plays the clip of its state group's state over and over, moves to the new state's clip when
// the state changes, is silent in a state without one, and its event ends only when it is stopped.
TEST_F(SoundKitEngineTest, MusicFollowsItsStateGroupOverAndOverUntilStopped)
{
    AK::SoundEngine::SetState(kMood, kCalm);
    ASSERT_NE(AK::SoundEngine::PostEvent(kPlayMusic, kObject, AK_EndOfEvent, onEnd, nullptr),
              AK_INVALID_PLAYING_ID);
    render(6);
    EXPECT_NEAR(frameCrossings(4), 29.0, 2.0) << "the three-frame clip plays again";
    AK::SoundEngine::SetState(kMood, kTense);
    render(3);
    EXPECT_NEAR(frameCrossings(7), 59.0, 3.0);
    AK::SoundEngine::SetState(kMood, 99);
    render(3);
    EXPECT_LT(frameRMS(10), 50.0);
    AK::SoundEngine::SetState(kMood, kCalm);
    render(2);
    EXPECT_GT(frameRMS(12), 3000.0);
    EXPECT_TRUE(sEnded.empty());
    AK::SoundEngine::PostEvent(kStop, kObject);
    render(1);
    EXPECT_EQ(sEnded.size(), 1u);
    EXPECT_EQ(SoundKitStandInEngine()->voiceCount(), 0u);
}

// The tone plays three frames; what sounds in the frames after it is the cave's reverb, as much as the
// object's value for the cave times the cave's volume. Cases without a tail come first, while no tail
// of an earlier case rings.
TEST_F(SoundKitEngineTest, EnvironmentsSendTheObjectsVoicesToTheirReverb)
{
    struct Case
    {
        AkEnvID environment;
        f32 value;
        f32 volume;
        bool tail;
    };
    u32 frame = 0;
    for (Case const& c : {Case{kCave, 1.0f, 0.0f, false}, Case{kCave, 0.0f, 1.0f, false},
                          Case{kNowhere, 1.0f, 1.0f, false}, Case{kCave, 1.0f, 1.0f, true}})
    {
        SCOPED_TRACE(c.environment + c.value * 10 + c.volume * 100);
        AkEnvironmentValue const value{c.environment, c.value};
        ASSERT_EQ(AK::SoundEngine::SetEnvironmentVolume(c.environment, c.volume), AK_Success);
        ASSERT_EQ(AK::SoundEngine::SetGameObjectEnvironmentsValues(kObject, &value, 1), AK_Success);
        AK::SoundEngine::PostEvent(kPlay, kObject);
        render(8);
        EXPECT_GT(frameRMS(frame + 1), 3000.0);
        EXPECT_EQ(frameRMS(frame + 5) > 100.0, c.tail) << frameRMS(frame + 5);
        frame += 8;
    }
    AkEnvironmentValue const five[5] = {};
    AkEnvironmentValue const loud{kCave, 1.5f};
    EXPECT_EQ(AK::SoundEngine::SetGameObjectEnvironmentsValues(kObject, five, 5), AK_Fail);
    EXPECT_EQ(AK::SoundEngine::SetGameObjectEnvironmentsValues(kObject, &loud, 1), AK_Fail);
    EXPECT_EQ(AK::SoundEngine::SetEnvironmentVolume(kCave, NAN), AK_Fail);
}

TEST_F(SoundKitEngineTest, RefusedRequestsGiveNoPlayingIdAndEndlessChainsAreCut)
{
    EXPECT_EQ(AK::SoundEngine::PostEvent(kPlay, 99), AK_INVALID_PLAYING_ID);
    EXPECT_EQ(AK::SoundEngine::PostEvent("No_Such_Event", kObject), AK_INVALID_PLAYING_ID);
    EXPECT_EQ(AK::SoundEngine::RegisterGameObj(AK_INVALID_GAME_OBJECT), AK_Fail);
    EXPECT_EQ(AK::SoundEngine::SetSwitch(1, 2, 99), AK_Fail);
    EXPECT_NE(AK::SoundEngine::PostEvent(kLoop, kObject, AK_EndOfEvent, onEnd, nullptr),
              AK_INVALID_PLAYING_ID);
    render(1);
    EXPECT_EQ(sEnded.size(), 1u);
    std::vector<u8> bytes = bank().write();
    AkBankID id = 0;
    EXPECT_EQ(AK::SoundEngine::LoadBank(bytes.data(), u32(bytes.size()), AK_DEFAULT_POOL_ID, id), AK_Fail);
    EXPECT_EQ(AK::SoundEngine::UnloadBank(3), AK_Success);
    EXPECT_EQ(AK::SoundEngine::PostEvent(kPlay, kObject), AK_INVALID_PLAYING_ID);
    AK::SoundEngine::Term();
    EXPECT_EQ(AK::SoundEngine::PostEvent(kPlay, kObject), AK_INVALID_PLAYING_ID);
    EXPECT_EQ(AK::SoundEngine::RenderAudio(), AK_Fail);
}

// Events posted on an object given listeners play on the motor of each player whose motion device
// listens to one of them through a pipeline that carries motion; objects never given listeners,
// listeners without motion and players whose device is gone stay still.
TEST_F(SoundKitEngineTest, EventsOnAnObjectRoutedToAPlayersMotionListenerPlayOnThatMotor)
{
    constexpr AkGameObjectID kMotor = 5;
    ASSERT_EQ(AK::SoundEngine::RegisterGameObj(kMotor), AK_Success);
    for (u8 player : {1, 2})
    {
        AK::MotionEngine::AddPlayerMotionDevice(player, 0, 7);
        AK::MotionEngine::SetPlayerListener(player, player);
    }
    AK::SoundEngine::SetListenerPipeline(1, true, true);
    AK::SoundEngine::SetListenerPipeline(2, true, false);
    EXPECT_EQ(AK::SoundEngine::SetActiveListeners(kMotor, 0b110), AK_Success);
    EXPECT_EQ(AK::SoundEngine::SetActiveListeners(99, 0b10), AK_Fail);
    auto const motorPlays = []
    {
        std::vector<std::string> plays;
        for (std::string const& call : SoundKitRecorder::calls())
            if (call.starts_with("motion play "))
                plays.push_back(call);
        SoundKitRecorder::clear();
        return plays;
    };
    SoundKitRecorder::clear();
    EXPECT_NE(AK::SoundEngine::PostEvent(kPlay, kMotor), AK_INVALID_PLAYING_ID);
    EXPECT_NE(AK::SoundEngine::PostEvent(kPlay, kObject), AK_INVALID_PLAYING_ID);
    EXPECT_EQ(motorPlays(), std::vector<std::string>{"motion play " + std::to_string(kPlay) + " player 1"});
    AK::MotionEngine::RemovePlayerMotionDevice(1, 0, 7);
    AK::SoundEngine::PostEvent(kPlay, kMotor);
    EXPECT_TRUE(motorPlays().empty());
}

TEST(SoundKitIdTest, IdsOfNamesIgnoreCaseAndWidth)
{
    EXPECT_EQ(AK::SoundEngine::GetIDFromString("Play_UI_Click"),
              AK::SoundEngine::GetIDFromString(L"play_ui_click"));
    EXPECT_NE(AK::SoundEngine::GetIDFromString("Play_UI_Click"),
              AK::SoundEngine::GetIDFromString("Play_UI_Chime"));
}
