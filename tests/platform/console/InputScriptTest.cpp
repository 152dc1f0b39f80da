// Input scripts: reading, bad lines, replay through the remote stand-in, and recording.
#include "console/InputScript.h"

#include "console/KPAD.h"
#include "console/OS.h"
#include "console/WPAD.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
class InputScriptTest : public ::testing::Test
{
protected:
    InputScriptTest() { WPADStandInReset(); }
    ~InputScriptTest() override { WPADStandInReset(); }

    // Every sample queued on the channel, oldest first.
    static std::vector<KPADStatus> drain(s32 channel)
    {
        KPADStatus samples[KPAD_MAX_READ_BUFS] = {};
        s32 const read = KPADRead(channel, samples, KPAD_MAX_READ_BUFS);
        // KPADRead puts the newest sample first, so the filled part is copied backwards. With 3
        // samples read, the reverse iterator skips the unused tail and goes from samples[2] to
        // samples[0]. Nothing read gives an empty vector, on which back() must not be called.
        return std::vector<KPADStatus>(std::rbegin(samples) + (KPAD_MAX_READ_BUFS - read), std::rend(samples));
    }
};

TEST_F(InputScriptTest, BadLinesAreRefusedWithTheirLineNumber)
{
    struct Case
    {
        // A std::string rather than a char pointer, because one case holds a NUL in its middle and
        // needs its length of 12 given.
        std::string text;
        char const* error;
    };
    Case const cases[] = {
        {"0 0 wave", "line 1: unknown event \"wave\""},
        {"# fine\n\n0 0 press Q", "line 3: unknown button \"Q\""},
        {"5 0 press A\n4 0 release A", "line 2: frame 4 comes before frame 5"},
        {"0 4 connect", "line 1: channel \"4\" is not 0 to 3"},
        {"0 -1 connect", "line 1: channel \"-1\" is not 0 to 3"},
        {"x 0 connect", "line 1: frame \"x\" is not a number from 0 to 100000000"},
        {"99999999999 0 connect", "line 1: frame \"99999999999\" is not a number from 0 to 100000000"},
        {"0 0 point 640 10", "line 1: pointer outside the 640 x 480 picture"},
        {"0 0 point nan 10", "line 1: pointer outside the 640 x 480 picture"},
        {"0 0 point 3", "line 1: expected point X Y or point off"},
        {"0 0 stick 1.5 0", "line 1: stick position outside -1 to 1"},
        {"0 0 accel inf 0 0", "line 1: acceleration outside -8 to 8 g"},
        {"0 0 swipe sideways", "line 1: unknown swipe direction \"sideways\""},
        {"0 0 swipe left 0", "line 1: swipe strength not above 0 and at most 8 g"},
        {"0 0 connect now", "line 1: expected nothing after connect"},
        {"0 0", "line 1: expected FRAME CHANNEL EVENT"},
        {"0 0 press A " + std::string(300, 'x'), "line 1: line longer than 256 characters"},
        {std::string("0 0 press\0 A", 12), "line 1: NUL character"},
    };
    for (Case const& c : cases)
    {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error)) << c.error;
        EXPECT_EQ(error, c.error);
        // A script is taken whole or not at all: in the case with frame 4 after frame 5 the first
        // line is good, yet no event may remain.
        EXPECT_TRUE(script.getEvents().empty());
    }
    std::string many;
    // The comparison is <= on purpose: it writes one line more than the limit, and that last line,
    // 100001, is the one refused.
    for (std::size_t i = 0; i <= InputScript::kMaxEvents; ++i)
    {
        many += "0 0 connect\n";
    }
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.parse(many, error));
    EXPECT_EQ(error, "line 100001: more than 100000 events");
}

TEST_F(InputScriptTest, EventsReachTheRemoteAtTheirFrame)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("# click\n0 0 point 320 240 # centre\n2 0 press A\n2 0 press Home\n"
                             "3 0 release A\n3 2 stick 0.5 -0.25\n4 0 point off\n",
                             error))
        << error;
    // Frames up to and including 1 are played, which takes in just the pointer event. It connects
    // channel 0 without a connect line, while channel 2 stays empty until its stick event at frame
    // 3.
    script.playUntil(1);
    EXPECT_EQ(WPADProbe(0, nullptr), WPAD_ERR_NONE);
    EXPECT_EQ(WPADProbe(2, nullptr), WPAD_ERR_NO_CONTROLLER);
    std::vector<KPADStatus> samples = drain(0);
    ASSERT_EQ(samples.size(), 1u);
    // The pad reads pixel 320 of 640 back from the sample.
    EXPECT_EQ(static_cast<int>(640 * 0.5f * (samples[0].pos.x + 1.0f)), 320);
    EXPECT_EQ(static_cast<int>(480 * 0.5f * (samples[0].pos.y + 1.0f)), 240);
    EXPECT_EQ(samples[0].dpdValid, 1);
    EXPECT_EQ(samples[0].acc.y, -1.0f);

    script.playUntil(3);
    samples = drain(0);
    // One sample for each event, even within a frame: A pressed, then A and Home held at frame 2,
    // then Home alone after the release at frame 3.
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[1].hold, u32{KPAD_BUTTON_A | KPAD_BUTTON_HOME});
    EXPECT_EQ(samples[2].hold, u32{KPAD_BUTTON_HOME});
    std::vector<KPADStatus> const stick = drain(2);
    ASSERT_EQ(stick.size(), 1u);
    EXPECT_EQ(stick[0].stick.y, -0.25f);
    // A stick event has to make the remote report the format with the stick extension.
    EXPECT_EQ(stick[0].dataFormat, u32{WPAD_FMT_FREESTYLE_ACC_DPD});
    EXPECT_FALSE(script.isFinished());
    script.playUntil(4);
    EXPECT_EQ(drain(0).back().dpdValid, 0);
    EXPECT_TRUE(script.isFinished());
}

// A test that replays a script after other runs in the same process sees it play as the program
// would from start-up: frame 0 is the first pump after the load.
TEST_F(InputScriptTest, ALoadedScriptCountsItsFramesFromItsLoad)
{
    // Moves the process's pump count on before the load, so a script counted from start-up would
    // already be past its frame 0.
    for (int i = 0; i < 5; ++i)
    {
        OSStandInPump();
    }
    std::filesystem::path const path =
        std::filesystem::temp_directory_path() / ("input-script-test-" + std::to_string(getpid()) + ".txt");
    // The unnamed stream is closed at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(path) << "0 0 point 320 240\n3 0 press A\n";
    ASSERT_TRUE(InputScriptStandInLoad(path.string().c_str()));
    std::filesystem::remove(path);
    for (int frame = 0; frame <= 3; ++frame)
    {
        OSStandInPump();
        std::vector<KPADStatus> const samples = drain(0);
        // Only frames with an event queue a sample, here 0 and 3.
        ASSERT_EQ(samples.size(), frame == 0 || frame == 3 ? 1u : 0u) << frame;
        if (!samples.empty())
        {
            EXPECT_EQ(samples.back().hold, frame == 3 ? u32{KPAD_BUTTON_A} : 0u) << frame;
        }
    }
    // Drops the loaded script, so pumps in later tests do not go on playing it.
    InputScriptStandInReset();
}

TEST_F(InputScriptTest, ASwipeIsASpikeAroundTheRestingRemote)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse("10 1 swipe right 3\n11 1 press B\n20 1 disconnect\n", error)) << error;
    std::vector<float> x;
    for (InputScriptEvent const& event : script.getEvents())
    {
        // The script holds no swipe event of its own kind: parsing turns the swipe into
        // acceleration samples, collected here. Gravity stays at -1 on y throughout.
        if (event.kind == InputScriptEvent::kAccel)
        {
            x.push_back(event.x);
            EXPECT_EQ(event.y, -1.0f);
        }
    }
    // Speeding up along the direction, slowing down against it, then at rest.
    std::vector<float> const shares = {0.4f, 0.7f, 0.9f, 1.0f, 0.9f, 0.7f, 0.4f, -0.4f,
                                       -0.7f, -0.9f, -1.0f, -0.9f, -0.7f, -0.4f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // The first seven shares add up to 5 and the next seven to -5, so the movement ends at a
    // standstill. With strength 3 the peaks are 3 g and -3 g.
    ASSERT_EQ(x.size(), shares.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_FLOAT_EQ(x[i], 3.0f * shares[i]) << i;
    // The press keeps its place after the swipe's samples of frame 11.
    EXPECT_EQ(script.getEvents()[14].kind, InputScriptEvent::kPress);
    // Index 14 means the 14 samples that are not at rest all come in frames 10 and 11, before the
    // press.
    EXPECT_EQ(script.getEvents()[14].frame, 11u);
    script.playUntil(20);
    EXPECT_EQ(WPADProbe(1, nullptr), WPAD_ERR_NO_CONTROLLER);
}

TEST_F(InputScriptTest, ARecordedSessionReplaysToTheSameRemote)
{
    // A window session as the window's remote saw it after each pump.
    KPADStatus remote{};
    remote.dataFormat = WPAD_FMT_CORE_ACC_DPD;
    std::vector<std::pair<u32, KPADStatus>> session;
    // Changes the one shared remote and stores a copy of it, so what is not passed, such as the
    // data format, carries over from state to state.
    auto at = [&](u32 frame, float x, float y, s8 valid, u32 hold) {
        remote.pos = KPADVec2{x, y};
        remote.dpdValid = valid;
        remote.hold = hold;
        session.emplace_back(frame, remote);
    };
    at(3, 0.0f, 0.0f, 1, 0);
    at(5, -0.5f, 0.25f, 1, KPAD_BUTTON_A);
    at(6, -0.5f, 0.25f, 1, KPAD_BUTTON_A | KPAD_BUTTON_HOME);
    at(9, -0.5f, 0.25f, 0, 0);
    std::string text;
    // Begins as a blank remote with no valid pointer and no buttons, so the first state is
    // described in full. Later lines give differences only: frame 6 writes the Home press and no
    // second pointer line.
    KPADStatus last{};
    for (auto const& [frame, state] : session)
    {
        text += InputScriptRecorder::describeChange(frame, last, state);
        last = state;
    }
    // The position -0.5, 0.25 becomes pixel 640 * 0.25 = 160 across and 480 * 0.625 = 300 down.
    EXPECT_EQ(text, "3 0 point 320 240\n5 0 point 160 300\n5 0 press A\n6 0 press Home\n9 0 point off\n"
                    "9 0 release A\n9 0 release Home\n");

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.parse(text, error)) << error;
    for (auto const& [frame, state] : session)
    {
        script.playUntil(frame);
        // Frame 9 queues several samples, and only the last one has all of the frame's changes in
        // it.
        KPADStatus const played = drain(0).back();
        EXPECT_EQ(played.hold, state.hold) << frame;
        EXPECT_EQ(played.dpdValid, state.dpdValid) << frame;
        if (state.dpdValid > 0)
        {
            // One pixel is 2 / 640 = 0.003 across and 2 / 480 = 0.004 down, so the tolerance
            // allows for rounding to pixels. With the pointer off there is no position to compare.
            EXPECT_NEAR(played.pos.x, state.pos.x, 0.01f);
            EXPECT_NEAR(played.pos.y, state.pos.y, 0.01f);
        }
    }
}
} // namespace
