/*
 * Bakes banks with the sound bank tool, loads them from memory and measures the sound that the
 * engine renders. Nothing plays by itself: each call to render adds one frame to the loopback
 * output, and frameRMS looks back at a frame by its number, counted from 0 since the engine
 * started. The numbers in the chime test therefore depend on every render before them, and adding
 * or removing one shifts all later checks.
 */
#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitEngine.h"

#include "console/OS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Banks baked by the sound bank tool from the fixtures' XML, played through the loopback output one game
// frame at a time while the clock stands still.
class SoundBankToolTest : public testing::Test
{
protected:
    SoundBankToolTest()
        : mOut(std::filesystem::temp_directory_path() /
               ("zoo-soundbanktool-" + std::to_string(getpid()) + ".bnk"))
    {
        OSStandInSetClockStep(33);
        // Chosen before Init, and put back after Term in the destructor.
        SoundKitStandInSetOutput(SoundKitMixer::Output::Loopback);
        AkInitSettings settings;
        AkPlatformInitSettings platform;
        EXPECT_EQ(AK::SoundEngine::Init(&settings, &platform), AK_Success);
        EXPECT_EQ(AK::SoundEngine::RegisterGameObj(2), AK_Success);
    }
    ~SoundBankToolTest() override
    {
        AK::SoundEngine::Term();
        SoundKitStandInSetOutput(SoundKitMixer::Output::Device);
        OSStandInSetClockStep(0);
        std::filesystem::remove(mOut);
    }

    int bake(char const* fixture)
    {
        std::string in = std::string(std::getenv("ZK_TEST_FIXTURES")) + "/soundkit/" + fixture;
        return std::system(
            (std::string(ZK_SOUNDBANKTOOL) + " " + in + " " + mOut.string() + " 2>/dev/null").c_str());
    }

    AKRESULT load()
    {
        std::ifstream file(mOut, std::ios::binary);
        // The extra brackets keep this from being read as the declaration of a function.
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        AkBankID id = 0;
        return AK::SoundEngine::LoadBank(bytes.data(), u32(bytes.size()), AK_DEFAULT_POOL_ID, id);
    }

    // Root mean square of one rendered frame over both channels, whose samples alternate. Frame 1
    // starts at sample kFramesPerRender times 2; a frame not yet rendered makes at() throw.
    static double frameRMS(u32 frame)
    {
        std::vector<s16> const& samples = SoundKitStandInEngine()->mixer().rendered().samples;
        u32 const count = SoundKitMixer::kFramesPerRender * 2;
        double sum = 0.0;
        for (u32 i = frame * count; i < (frame + 1) * count; ++i)
            sum += double(samples.at(i)) * samples.at(i);
        return std::sqrt(sum / count);
    }

    std::filesystem::path mOut;
};
} // namespace

TEST_F(SoundBankToolTest, SynthesisedChimesSoundWhenTheirEventsArePosted)
{
    ASSERT_EQ(bake("UI.xml"), 0);
    ASSERT_EQ(load(), AK_Success);
    // Frame 0 is rendered before the event, as silence to compare with. The chime then fills
    // frames 1 to 15, and the loop below ends with frame 19.
    SoundKitStandInEngine()->render();
    EXPECT_NE(AK::SoundEngine::PostEvent("Play_UI_ChimeDown", 2), AK_INVALID_PLAYING_ID);
    for (int i = 0; i < 19; ++i)
        SoundKitStandInEngine()->render();
    EXPECT_LT(frameRMS(0), 1.0);
    EXPECT_GT(frameRMS(1), 2000.0);
    EXPECT_LT(frameRMS(18), 1.0); // half a second is 15 frames
    EXPECT_EQ(SoundKitStandInEngine()->voiceCount(), 0u);

    EXPECT_NE(AK::SoundEngine::PostEvent("Menu_Enter", 2), AK_INVALID_PLAYING_ID);
    // The state has changed as soon as the event is posted, without a render.
    EXPECT_EQ(SoundKitStandInEngine()->state(AK::SoundEngine::GetIDFromString("Music")),
              AK::SoundEngine::GetIDFromString("Menu"));
    for (int i = 0; i < 4; ++i)
        SoundKitStandInEngine()->render();
    // 100 ms are three frames: the chime starts in the fourth.
    EXPECT_LT(frameRMS(22), 1.0);
    EXPECT_GT(frameRMS(23), 2000.0);

    // The bank's volume parameter at 0 silences what plays next.
    AK::SoundEngine::SetRTPCValue(L"Global_VolumeLevel", 0.0f);
    // Frames 24 to 43 let the chime begun in frame 23 run out, so that frame 44 holds nothing but
    // the silenced one.
    for (int i = 0; i < 20; ++i)
        SoundKitStandInEngine()->render();
    AK::SoundEngine::PostEvent("Play_UI_ChimeUp", 2);
    SoundKitStandInEngine()->render();
    EXPECT_LT(frameRMS(44), 1.0);
}

TEST_F(SoundBankToolTest, FaultyDescriptionsWriteNoBank)
{
    for (char const* fixture : {"UnknownVoice.xml", "MissingClip.xml", "NoSuchFile.xml", "UnknownTarget.xml"})
    {
        EXPECT_NE(bake(fixture), 0) << fixture;
        // The path is this process's own and the fixture removes it after each test, so a file
        // here could only come from a faulty description.
        EXPECT_FALSE(std::filesystem::exists(mOut)) << fixture;
    }
}
