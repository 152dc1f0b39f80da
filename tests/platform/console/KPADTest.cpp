#include "console/KPAD.h"
#include "console/WPAD.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
KPADStatus sampleNumbered(u32 n)
{
    KPADStatus s{};
    s.hold = n;
    return s;
}

std::vector<u32> readNumbers(s32 channel, u32 count)
{
    // One slot more than KPAD_MAX_READ_BUFS, so that a test can ask for one sample too many and
    // still have room for the answer. A larger count would overrun the array.
    KPADStatus samples[KPAD_MAX_READ_BUFS + 1] = {};
    s32 const read = KPADRead(channel, samples, count);
    std::vector<u32> numbers;
    // A result of zero or below gives an empty list, so callers cannot tell an empty queue from a
    // refused read.
    for (s32 i = 0; i < read; ++i)
    {
        numbers.push_back(samples[i].hold);
    }
    return numbers;
}

// What the connect and extension callbacks saw, as (channel, value).
std::vector<std::pair<s32, s32>> gCalls;
// What WPADProbe answered from inside the connect callback.
s32 gProbedInCallback = 0;

void recordConnect(s32 channel, s32 result)
{
    gCalls.emplace_back(channel, result);
    // Runs while the change is still being delivered, so the answer shows whether the new state
    // was stored before the callback was called.
    gProbedInCallback = WPADProbe(channel, nullptr);
}

void recordExtension(s32 channel, s32 kind)
{
    gCalls.emplace_back(channel, kind);
    // Calls back into WPAD from inside its own callback, and does so for whatever kind is
    // reported.
    WPADSetDataFormat(channel, WPAD_FMT_FREESTYLE_ACC);
}

class RemoteStandInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WPADStandInReset();
        // gProbedInCallback is not cleared here, so it means something only once recordConnect has
        // run in the same test.
        gCalls.clear();
    }
    void TearDown() override { WPADStandInReset(); }
};

TEST_F(RemoteStandInTest, ReadGivesNewestFirstAndEmptiesTheQueue)
{
    for (u32 n = 1; n <= 3; ++n)
    {
        KPADStandInFeed(1, sampleNumbered(n));
    }
    EXPECT_EQ(readNumbers(0, KPAD_MAX_READ_BUFS), std::vector<u32>{}) << "channels are separate";
    EXPECT_EQ(readNumbers(1, KPAD_MAX_READ_BUFS), (std::vector<u32>{3, 2, 1}));
    EXPECT_EQ(readNumbers(1, KPAD_MAX_READ_BUFS), std::vector<u32>{});

    for (u32 n = 1; n <= 3; ++n)
    {
        KPADStandInFeed(1, sampleNumbered(n));
    }
    EXPECT_EQ(readNumbers(1, 2), (std::vector<u32>{3, 2})) << "newest that fit";
    EXPECT_EQ(readNumbers(1, KPAD_MAX_READ_BUFS), std::vector<u32>{}) << "older ones are stale";
}

TEST_F(RemoteStandInTest, QueueKeepsTheNewestSamplesOnly)
{
    // Feeds four samples more than the queue is expected to hold, so 1 to 4 must be pushed out.
    for (u32 n = 1; n <= KPAD_MAX_READ_BUFS + 4; ++n)
    {
        KPADStandInFeed(2, sampleNumbered(n));
    }
    std::vector<u32> expected;
    // Counts down because reads give the newest first, and stops at 5, the oldest sample that
    // should survive.
    for (u32 n = KPAD_MAX_READ_BUFS + 4; n > 4; --n)
    {
        expected.push_back(n);
    }
    // Asks for one more than the maximum, so that a queue holding an extra sample would show it.
    EXPECT_EQ(readNumbers(2, KPAD_MAX_READ_BUFS + 1), expected);
}

TEST_F(RemoteStandInTest, OutOfRangeChannelsAreIgnored)
{
    // The values just below the first channel and just past the last one.
    for (s32 channel : {-1, WPAD_MAX_CONTROLLERS})
    {
        KPADStandInFeed(channel, sampleNumbered(1));
        // Registered before the connection change, so that a channel wrongly accepted would leave
        // an entry in gCalls.
        KPADSetConnectCallback(channel, recordConnect);
        WPADStandInSetConnection(channel, WPAD_ERR_NONE);
        EXPECT_EQ(readNumbers(channel, KPAD_MAX_READ_BUFS), std::vector<u32>{});
        EXPECT_EQ(WPADProbe(channel, nullptr), WPAD_ERR_NO_CONTROLLER);
        EXPECT_EQ(KPADStandInGetConnectCallback(channel), nullptr);
    }
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(RemoteStandInTest, ConnectionChangesReachTheConnectCallback)
{
    EXPECT_EQ(WPADProbe(3, nullptr), WPAD_ERR_NO_CONTROLLER);
    KPADSetConnectCallback(3, recordConnect);
    WPADStandInSetConnection(3, WPAD_ERR_BUSY);
    WPADStandInSetConnection(3, WPAD_ERR_NONE);
    WPADStandInSetConnection(3, WPAD_ERR_NONE);
    WPADStandInSetConnection(2, WPAD_ERR_NONE);
    // Four changes give two calls: the repeated WPAD_ERR_NONE changes nothing, and channel 2 has
    // no callback. Channel 2 still becomes connected, as the last probe shows.
    EXPECT_EQ(gCalls, (std::vector<std::pair<s32, s32>>{{3, WPAD_ERR_BUSY}, {3, WPAD_ERR_NONE}}));
    EXPECT_EQ(gProbedInCallback, WPAD_ERR_NONE) << "the probe already answers the new state";
    EXPECT_EQ(WPADProbe(2, nullptr), WPAD_ERR_NONE);
}

TEST_F(RemoteStandInTest, ExtensionsReachTheExtensionCallback)
{
    EXPECT_EQ(WPADSetExtensionCallback(0, recordExtension), nullptr);
    WPADStandInAttachExtension(0, WPAD_DEV_FREESTYLE);
    EXPECT_EQ(gCalls, (std::vector<std::pair<s32, s32>>{{0, WPAD_DEV_FREESTYLE}}));
    EXPECT_EQ(WPADStandInGetDataFormat(0), static_cast<u32>(WPAD_FMT_FREESTYLE_ACC))
        << "set from the callback";
    // A filler that is none of the expected kinds, so the probe has to overwrite it.
    u32 kind = 99;
    WPADProbe(0, &kind);
    EXPECT_EQ(kind, static_cast<u32>(WPAD_DEV_FREESTYLE));
    // Setting a callback hands back the one it replaces. With null in place, the next attach adds
    // no entry and the count stays at 1.
    EXPECT_EQ(WPADSetExtensionCallback(0, nullptr), recordExtension);
    WPADStandInAttachExtension(0, WPAD_DEV_CLASSIC);
    EXPECT_EQ(gCalls.size(), 1u);
}

u8 freeNothing(void*)
{
    return 1;
}

void* allocateNothing(u32)
{
    return nullptr;
}

TEST_F(RemoteStandInTest, SettingsAreRecordedAndResetRestoresProcessStart)
{
    // Run both before anything is changed and after the reset, so the two states are held to the
    // same checks.
    auto expectStartState = []
    {
        // Neither value is an expected one, so the first getter must really write both.
        f32 radius = -1.0f;
        f32 sensitivity = -1.0f;
        for (s32 channel = 0; channel < WPAD_MAX_CONTROLLERS; ++channel)
        {
            EXPECT_EQ(WPADProbe(channel, nullptr), WPAD_ERR_NO_CONTROLLER);
            EXPECT_EQ(WPADStandInGetDpdMode(channel), static_cast<u32>(WPAD_DPD_OFF));
            EXPECT_EQ(WPADStandInGetDataFormat(channel), static_cast<u32>(WPAD_FMT_CORE));
            EXPECT_EQ(KPADStandInGetConnectCallback(channel), nullptr);
            // The old callback can be seen only by replacing it, so this check also leaves the
            // channel with none.
            EXPECT_EQ(WPADSetExtensionCallback(channel, nullptr), nullptr);
            EXPECT_EQ(readNumbers(channel, KPAD_MAX_READ_BUFS), std::vector<u32>{});
            KPADStandInGetAccParam(channel, &radius, &sensitivity);
            EXPECT_EQ(radius, 0.0f);
            EXPECT_EQ(sensitivity, 1.0f);
            KPADStandInGetPosParam(channel, &radius, &sensitivity);
            EXPECT_EQ(radius, 0.0f);
            EXPECT_EQ(sensitivity, 1.0f);
        }
        EXPECT_FALSE(WPADStandInHasAllocator());
        EXPECT_FALSE(KPADStandInIsInitialised());
    };
    expectStartState();

    WPADRegisterAllocator(allocateNothing, freeNothing);
    KPADInit();
    WPADControlDpd(1, WPAD_DPD_EXPANDED);
    WPADSetDataFormat(1, WPAD_FMT_CORE_ACC_DPD_FULL);
    // The two pairs differ from each other and from the defaults, so mixing up the acceleration
    // and position settings would show.
    KPADSetAccParam(1, 0.1f, 0.9f);
    KPADSetPosParam(1, 0.2f, 0.8f);
    EXPECT_TRUE(WPADStandInHasAllocator());
    EXPECT_TRUE(KPADStandInIsInitialised());
    EXPECT_EQ(WPADStandInGetDpdMode(1), static_cast<u32>(WPAD_DPD_EXPANDED));
    EXPECT_EQ(WPADStandInGetDataFormat(1), static_cast<u32>(WPAD_FMT_CORE_ACC_DPD_FULL));
    f32 radius = 0.0f;
    f32 sensitivity = 0.0f;
    KPADStandInGetAccParam(1, &radius, &sensitivity);
    EXPECT_EQ(std::make_pair(radius, sensitivity), std::make_pair(0.1f, 0.9f));
    KPADStandInGetPosParam(1, &radius, &sensitivity);
    EXPECT_EQ(std::make_pair(radius, sensitivity), std::make_pair(0.2f, 0.8f));
    KPADStandInGetAccParam(0, &radius, &sensitivity);
    EXPECT_EQ(std::make_pair(radius, sensitivity), std::make_pair(0.0f, 1.0f)) << "channels are separate";

    WPADStandInSetConnection(1, WPAD_ERR_NONE);
    KPADSetConnectCallback(1, recordConnect);
    WPADSetExtensionCallback(1, recordExtension);
    WPADStandInAttachExtension(1, WPAD_DEV_CLASSIC);
    KPADStandInFeed(1, sampleNumbered(7));
    // The attach above was reported to recordExtension. Clearing the list here leaves only what
    // the reset itself might report.
    gCalls.clear();

    WPADStandInReset();
    expectStartState();
    // The extension kind is checked apart, because expectStartState does not ask for it.
    u32 kind = 99;
    WPADProbe(1, &kind);
    EXPECT_EQ(kind, static_cast<u32>(WPAD_DEV_CORE));
    EXPECT_TRUE(gCalls.empty()) << "a reset reports nothing";
}
} // namespace
