#include "soundkit/SoundKitRecorder.h"
#include "soundkit/AkMemoryMgr.h"
#include "soundkit/AkMotionEngine.h"
#include "soundkit/AkMusicEngine.h"
#include "soundkit/AkSoundEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(SoundKitRecorderTest, StartUpCallsAreCheckedAndRecordedInOrder)
{
    SoundKitRecorder::clear();
    SoundKitStandInSetOutput(SoundKitMixer::Output::None);
    AkMemSettings none;
    EXPECT_EQ(AK::MemoryMgr::Init(&none), AK_Fail);
    AkMemSettings memory{50};
    EXPECT_EQ(AK::MemoryMgr::Init(&memory), AK_Success);
    EXPECT_EQ(AK::MemoryMgr::Init(&memory), AK_Fail);
    // Music and plug-ins are tried before the sound engine is up, so both must fail here. The same
    // two calls succeed further down, after Init.
    AkMusicSettings music;
    AK::MusicEngine::GetDefaultInitSettings(music);
    EXPECT_EQ(AK::MusicEngine::Init(&music), AK_Fail);
    EXPECT_EQ(AK::SoundEngine::RegisterPlugin(AkPluginTypeSource, 0, 101, nullptr, nullptr), AK_Fail);

    AkInitSettings settings;
    AkPlatformInitSettings platform;
    AK::SoundEngine::GetDefaultInitSettings(settings);
    AK::SoundEngine::GetDefaultPlatformInitSettings(platform);
    ASSERT_EQ(AK::SoundEngine::Init(&settings, &platform), AK_Success);
    EXPECT_EQ(AK::SoundEngine::Init(&settings, &platform), AK_Fail);
    EXPECT_EQ(AK::SoundEngine::RegisterPlugin(AkPluginTypeSource, 0, 101, nullptr, nullptr), AK_Success);
    EXPECT_EQ(AK::SoundEngine::RegisterPlugin(AkPluginTypeSource, 0, 101, nullptr, nullptr), AK_Fail);
    EXPECT_EQ(AK::MusicEngine::Init(&music), AK_Success);
    AK::MotionEngine::RegisterMotionDevice(0, 406, nullptr);
    AK::MotionEngine::AddPlayerMotionDevice(3, 0, 406);
    AK::MotionEngine::SetPlayerListener(3, 3);
    AK::SoundEngine::SetListenerPipeline(3, true, true);
    ASSERT_EQ(AK::SoundEngine::RegisterGameObj(8), AK_Success);
    EXPECT_EQ(AK::SoundEngine::SetActiveListeners(8, 8), AK_Success);
    // Object 7 is registered only further down, so this call and the three object 7 calls below
    // fail first. The later repeats of two of them succeed and are the ones in the record.
    EXPECT_EQ(AK::SoundEngine::SetActiveListeners(7, 8), AK_Fail) << "not registered";
    AK::MotionEngine::SetPlayerVolume(0, -96.3f);
    AK::MotionEngine::RemovePlayerMotionDevice(3, 0, 406);
    AkEnvironmentValue cave{AK::SoundEngine::GetIDFromString("Wii_Cave"), 0.5f};
    EXPECT_EQ(AK::SoundEngine::SetEnvironmentVolume(cave.EnvID, 1.0f), AK_Success);
    EXPECT_EQ(AK::SoundEngine::SetGameObjectEnvironmentsValues(7, &cave, 1), AK_Fail) << "not registered";
    EXPECT_EQ(AK::SoundEngine::SetGameObjectEnvironmentsValues(7, nullptr, 1), AK_Fail);
    EXPECT_EQ(AK::SoundEngine::SetObjectObstructionAndOcclusion(7, 0, 0.25f, 0.5f), AK_Fail);
    ASSERT_EQ(AK::SoundEngine::RegisterGameObj(7), AK_Success);
    EXPECT_EQ(AK::SoundEngine::SetGameObjectEnvironmentsValues(7, &cave, 1), AK_Success);
    EXPECT_EQ(AK::SoundEngine::SetObjectObstructionAndOcclusion(7, 0, 0.25f, 0.5f), AK_Success);
    AK::MusicEngine::Term();
    AK::SoundEngine::Term();
    AK::MemoryMgr::Term();
    SoundKitStandInSetOutput(SoundKitMixer::Output::Device);

    // The environment's number is computed from its name, so the expected lines are built from the
    // same value instead of a literal.
    std::string const env = std::to_string(cave.EnvID);
    // Refused calls leave no line: memory Init was called three times but appears once. The sound
    // engine's own Init and Term and the object registrations are not in the list either.
    std::vector<std::string> const expected = {
        "memory Init pools 50",
        "plugin type 2 company 0 id 101",
        "music Init",
        "motion RegisterMotionDevice company 0 device 406",
        "motion AddPlayerMotionDevice player 3 company 0 device 406",
        "motion SetPlayerListener player 3 listener 3",
        "listener 3 pipeline audio 1 motion 1",
        "object 8 listeners 8",
        "motion SetPlayerVolume player 0 volume -96.3",
        "motion RemovePlayerMotionDevice player 3 company 0 device 406",
        "environment " + env + " volume 1",
        "object 7 environments " + env + "=0.5",
        "object 7 listener 0 obstruction 0.25 occlusion 0.5",
        "music Term",
        "memory Term",
    };
    EXPECT_EQ(SoundKitRecorder::calls(), expected);
}

// A long run keeps the newest calls: at 65,536 the older half goes, and what stays reads back whole.
TEST(SoundKitRecorderTest, AFullRecordDropsItsOlderHalf)
{
    SoundKitRecorder::clear();
    for (int call = 0; call < 65536 + 2; ++call)
        SoundKitRecorder::record("call " + std::to_string(call));
    std::vector<std::string> const calls = SoundKitRecorder::calls();
    // 65,538 calls less the 32,768 dropped leave 32,770, numbered 32768 to 65537.
    ASSERT_EQ(calls.size(), 32768u + 2);
    EXPECT_EQ(calls.front(), "call 32768");
    EXPECT_EQ(calls[1], "call 32769");
    EXPECT_EQ(calls.back(), "call 65537");
    SoundKitRecorder::clear();
}
