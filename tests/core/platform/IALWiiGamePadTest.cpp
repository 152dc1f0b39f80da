#include "core/platform/IALWiiGamePad.h"

#include "IALTestFakes.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/memory/ZKMemory.h"
#include "core/platform/IALScreenCoordsClamper.h"
#include "core/platform/IALWiiGamePadFactory.h"
#include "core/platform/IALWiiRemoteSensitivitySetter.h"
#include "core/platform/SALWii.h"

#include "console/KPAD.h"
#include "console/WPAD.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace
{
using Events = std::vector<std::string>;

// A good sample to start from. Value initialisation zeroes the fields not set here, so there is no
// remote error and the pointer sits at (0, 0), the middle of its range. Tests then spoil just the
// field they are about.
KPADStatus remoteSample(u32 hold = 0)
{
    KPADStatus s{};
    s.hold = hold;
    s.dpdValid = 1;
    s.dist = 1.5f;
    s.horizon = {1.0f, 0.0f};
    s.dataFormat = WPAD_FMT_CORE_ACC_DPD;
    return s;
}

// Besides the stick values it switches the data format, without which the pad would ignore the
// stick and the Z and C buttons.
KPADStatus nunchukSample(u32 hold, float stickX, float stickY)
{
    KPADStatus s = remoteSample(hold);
    s.dataFormat = WPAD_FMT_FREESTYLE_ACC_DPD;
    s.stick = {stickX, stickY};
    return s;
}

class IALWiiGamePadTest : public ::testing::Test
{
protected:
    void SetUp() override { WPADStandInReset(); }
    void TearDown() override
    {
        pad.reset();
        WPADStandInReset();
    }

    // Can be called again within a test: emplace destroys the previous pad before it builds the
    // new one, so the old destructor cannot take away the new callbacks.
    void makePad(int connection, int channel = 0)
    {
        WPADStandInSetConnection(channel, connection);
        pad.emplace(state, listener, channel, &window);
    }

    // Feeds the samples (oldest first), polls once and returns what the poll reported.
    Events poll(std::vector<KPADStatus> const& samples)
    {
        for (KPADStatus const& s : samples)
        {
            KPADStandInFeed(pad->getChannel(), s);
        }
        // Cleared just before the poll, so that events from construction or an earlier poll are
        // not counted.
        listener.events.clear();
        pad->pollDevice();
        return listener.events;
    }

    // A good sample also causes pointer and other events. Filtering by prefix lets the button
    // tests compare exact lists without naming those.
    Events pollButtons(KPADStatus const& sample)
    {
        poll({sample});
        return listener.eventsStartingWith({"button"});
    }

    // The order of these members matters: the listener is built on the state, and the pad, which
    // is given all three, comes last so that it is destroyed first.
    FakeWindow window{0, 0, 640, 480};
    FakeInputState state;
    RecordingListener listener{state};
    std::optional<IALWiiGamePad> pad;
};

// The second pad shows that connection changes are routed by channel: losing channel 2 must not
// touch the pad on channel 1, and connecting channel 1 must not revive the one on channel 2.
TEST_F(IALWiiGamePadTest, ConstructionProbesAndInstallsCallbacksThatDestructionRemoves)
{
    makePad(WPAD_ERR_NONE, 2);
    EXPECT_EQ(IALWiiGamePad::gIALWiiGamepads[2], &*pad);
    EXPECT_EQ(pad->getConnectionState(), IALWiiGamePad::kConnected);
    EXPECT_NE(KPADStandInGetConnectCallback(2), nullptr);

    IALWiiGamePad other(state, listener, 1, &window);
    // There is no poll between this and the checks, so the new state has to arrive through the
    // installed connect callback.
    WPADStandInSetConnection(2, WPAD_ERR_NO_CONTROLLER);
    EXPECT_EQ(pad->getConnectionState(), IALWiiGamePad::kNoRemote);
    EXPECT_EQ(other.getConnectionState(), IALWiiGamePad::kNoRemote);
    WPADStandInSetConnection(1, WPAD_ERR_NONE);
    EXPECT_EQ(other.getConnectionState(), IALWiiGamePad::kConnected);
    EXPECT_EQ(pad->getConnectionState(), IALWiiGamePad::kNoRemote);

    pad.reset();
    EXPECT_EQ(IALWiiGamePad::gIALWiiGamepads[2], nullptr);
    EXPECT_EQ(KPADStandInGetConnectCallback(2), nullptr);
    // The call returns the callback it replaces, so null here means that the destructor left none
    // behind.
    EXPECT_EQ(WPADSetExtensionCallback(2, nullptr), nullptr);
}

// The queued press of A must not come through while the remote is gone. Lost focus is repeated on
// each of the three polls, because nothing here marks the state invalid; with an invalid state the
// pad stays silent.
TEST_F(IALWiiGamePadTest, DisconnectedRemoteReportsLostFocusOnlyWhileStateIsValid)
{
    for (bool valid : {true, false})
    {
        SCOPED_TRACE(valid);
        makePad(WPAD_ERR_NONE);
        WPADStandInSetConnection(0, WPAD_ERR_NO_CONTROLLER);
        state.valid = valid;
        Events const expected = valid ? Events{"lostFocus 0"} : Events{};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(poll({remoteSample(KPAD_BUTTON_A)}), expected);
        }
    }
}

TEST_F(IALWiiGamePadTest, BusyRemoteIsProbedAgainOnPoll)
{
    makePad(WPAD_ERR_BUSY);
    EXPECT_EQ(pad->getConnectionState(), IALWiiGamePad::kBusy);
    EXPECT_EQ(poll({remoteSample(KPAD_BUTTON_A)}), Events{"lostFocus 0"});

    // The remote comes up without a connect event: only the probe can see it.
    KPADSetConnectCallback(0, nullptr);
    WPADStandInSetConnection(0, WPAD_ERR_NONE);
    // The poll that finds the remote connected goes on to read its samples, so the press is
    // reported at once and not one poll later.
    EXPECT_EQ(pollButtons(remoteSample(KPAD_BUTTON_A)), Events{"button 0x115 down"});
    EXPECT_EQ(pad->getConnectionState(), IALWiiGamePad::kConnected);
}

// The pad compares the held bits with the shared state and reports differences. Three polls with A
// held give one down event, the first poll without it gives one up event, and the next gives
// nothing.
TEST_F(IALWiiGamePadTest, HeldButtonIsReportedOnceAndReleaseOnceMore)
{
    makePad(WPAD_ERR_NONE);
    Events buttons;
    for (int i = 0; i < 3; ++i)
    {
        Events const polled = pollButtons(remoteSample(KPAD_BUTTON_A));
        buttons.insert(buttons.end(), polled.begin(), polled.end());
    }
    EXPECT_EQ(buttons, Events{"button 0x115 down"});
    EXPECT_EQ(pollButtons(remoteSample()), Events{"button 0x115 up"});
    EXPECT_EQ(pollButtons(remoteSample()), Events{});
}

TEST_F(IALWiiGamePadTest, EachHoldBitMapsToItsButton)
{
    struct Case
    {
        u32 bit;
        char const* event;
    };
    Case const cases[] = {
        {KPAD_BUTTON_LEFT, "button 0x103 down"}, {KPAD_BUTTON_RIGHT, "button 0x104 down"},
        {KPAD_BUTTON_DOWN, "button 0x105 down"}, {KPAD_BUTTON_UP, "button 0x106 down"},
        {KPAD_BUTTON_A, "button 0x115 down"},    {KPAD_BUTTON_B, "button 0x116 down"},
        {KPAD_BUTTON_PLUS, "button 0x117 down"}, {KPAD_BUTTON_MINUS, "button 0x118 down"},
        {KPAD_BUTTON_1, "button 0x119 down"},    {KPAD_BUTTON_2, "button 0x11a down"},
        {KPAD_BUTTON_HOME, "button 0x11b down"}, {KPAD_BUTTON_Z, "button 0x11c down"},
        {KPAD_BUTTON_C, "button 0x11d down"},
    };
    makePad(WPAD_ERR_NONE);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.event);
        // Without this the button of the previous case would still count as down, and its release
        // would appear as an extra event in this poll.
        state.down.clear();
        // The nunchuk sample is used for the remote's own buttons too, because Z and C are read in
        // its formats only. The centred stick adds no events.
        EXPECT_EQ(pollButtons(nunchukSample(c.bit, 0.0f, 0.0f)), Events{c.event});
    }
}

// The order is not that of the codes: up (0x106) and down (0x105) come before left and right. The
// mask 0xFFFF presses all thirteen buttons in one poll, and its three remaining bits must add no
// event.
TEST_F(IALWiiGamePadTest, ButtonsAreReportedInFixedOrder)
{
    makePad(WPAD_ERR_NONE);
    Events const expected = {
        "button 0x106 down", "button 0x105 down", "button 0x103 down", "button 0x104 down",
        "button 0x115 down", "button 0x116 down", "button 0x117 down", "button 0x118 down",
        "button 0x119 down", "button 0x11a down", "button 0x11b down", "button 0x11c down",
        "button 0x11d down",
    };
    EXPECT_EQ(pollButtons(nunchukSample(0xFFFF, 0.0f, 0.0f)), expected);
}

TEST_F(IALWiiGamePadTest, NunchukIsReadOnlyInItsDataFormats)
{
    makePad(WPAD_ERR_NONE);
    for (u8 format = WPAD_FMT_CORE; format <= WPAD_FMT_CORE_ACC_DPD_FULL; ++format)
    {
        SCOPED_TRACE(static_cast<int>(format));
        // Starts each format from a fresh state; otherwise Z and the stick, once reported, would
        // be no change in the next nunchuk format.
        state = FakeInputState{};
        KPADStatus sample = nunchukSample(KPAD_BUTTON_Z, 0.8f, 0.0f);
        sample.dataFormat = format;
        poll({sample});
        // Relies on the nunchuk formats being consecutive numbers. The stick's own button codes
        // follow the stick event, after the ordinary buttons.
        bool const nunchuk = format >= WPAD_FMT_FREESTYLE && format <= WPAD_FMT_FREESTYLE_ACC_DPD;
        Events const expected =
            nunchuk ? Events{"button 0x11c down", "stick 0 0.8 0", "button 0x11f down"} : Events{};
        EXPECT_EQ(listener.eventsStartingWith({"button", "stick"}), expected);
    }
}

// The newest sample alone decides whether a poll goes on. An error in an older sample does no
// harm, as the last case shows, while a bad newest one, or none, stops the poll before any event.
TEST_F(IALWiiGamePadTest, PollStopsUnlessNewestSampleIsGood)
{
    KPADStatus withError = remoteSample(KPAD_BUTTON_A);
    withError.wpadError = -1;
    KPADStatus balanceBoard = remoteSample(KPAD_BUTTON_A);
    balanceBoard.dataFormat = WPAD_FMT_BALANCE_CHECKER;
    struct Case
    {
        char const* name;
        std::vector<KPADStatus> samples; // oldest first
        bool reports;
    };
    Case const cases[] = {
        {"no samples", {}, false},
        {"remote error", {withError}, false},
        {"balance board format", {balanceBoard}, false},
        {"error in an older sample only", {withError, remoteSample(KPAD_BUTTON_A)}, true},
    };
    makePad(WPAD_ERR_NONE);
    // With an invalid state a poll that goes on must open with gainFocus, which makes it easy to
    // tell from one that stopped.
    state.valid = false;
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Events const events = poll(c.samples);
        EXPECT_EQ(!events.empty(), c.reports);
        if (c.reports)
        {
            EXPECT_EQ(events.front(), "gainFocus 0");
        }
    }
}

TEST_F(IALWiiGamePadTest, GainFocusOnlyWhenStateIsInvalid)
{
    makePad(WPAD_ERR_NONE);
    EXPECT_FALSE(poll({remoteSample()}).empty());
    EXPECT_TRUE(listener.eventsStartingWith({"gainFocus"}).empty());
    state.valid = false;
    EXPECT_EQ(poll({remoteSample()}).front(), "gainFocus 0");
}

// KPAD hands out its newest sample first, so the pad has to walk the buffer backwards. The x
// values 1, 2 and 3 make the order visible, and a single clearAccel comes before them.
TEST_F(IALWiiGamePadTest, AccelerometerSamplesAreReportedOldestToNewest)
{
    makePad(WPAD_ERR_NONE);
    std::vector<KPADStatus> samples;
    for (int i = 1; i <= 3; ++i)
    {
        KPADStatus s = remoteSample();
        s.acc = {static_cast<float>(i), 0.5f, -1.0f};
        samples.push_back(s);
    }
    Events const events = poll(samples);
    auto const clear = std::find(events.begin(), events.end(), "clearAccel");
    ASSERT_LE(clear + 4, events.end());
    EXPECT_EQ(Events(clear, clear + 4),
              (Events{"clearAccel", "accel 1 0.5 -1", "accel 2 0.5 -1", "accel 3 0.5 -1"}));
    // Counts over the whole poll, so a sample reported a second time outside the range above would
    // fail too.
    EXPECT_EQ(listener.eventsStartingWith({"accel"}).size(), 3u);
}

// A position runs from -1 to 1 on each axis, is multiplied by the pointer scale and then stretched
// over half the window: pixel = size / 2 * (1 + position * scale). The result is cut to an
// integer, not rounded.
TEST_F(IALWiiGamePadTest, PointerMapsToWindowPixelsTruncatedTowardsZero)
{
    struct Case
    {
        char const* name;
        float posX, posY, scaleX, scaleY;
        FakeWindow window;
        char const* pointer;
    };
    // For "scaled", x is 320 + 320 * 0.5 = 480 and y is 240 + 240 * 0.25 = 300. Just off the left
    // edge x is 320 - 320.96 = -0.96, which truncates to 0 where rounding down would give -1. For
    // "fraction dropped", x is 320.992 and stays 320.
    Case cases[] = {
        {"centre", 0.0f, 0.0f, 1.0f, 1.0f, {0, 0, 640, 480}, "pointer 320 240"},
        {"top left", -1.0f, -1.0f, 1.0f, 1.0f, {0, 0, 640, 480}, "pointer 0 0"},
        {"bottom right", 1.0f, 1.0f, 1.0f, 1.0f, {0, 0, 640, 480}, "pointer 640 480"},
        {"scaled", 1.0f, 1.0f, 0.5f, 0.25f, {0, 0, 640, 480}, "pointer 480 300"},
        {"just off the left edge", -1.003f, -1.003f, 1.0f, 1.0f, {0, 0, 640, 480}, "pointer 0 0"},
        {"fraction dropped", 0.0031f, 0.0031f, 1.0f, 1.0f, {0, 0, 640, 480}, "pointer 320 240"},
        {"window position unused", 0.0f, 0.0f, 1.0f, 1.0f, {100, 50, 800, 600}, "pointer 400 300"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case builds its own pad, since the window is given at construction, and starts with
        // an empty sample queue.
        WPADStandInReset();
        WPADStandInSetConnection(0, WPAD_ERR_NONE);
        IALWiiGamePad p(state, listener, 0, &c.window);
        p.setPointerScale(c.scaleX, c.scaleY);
        KPADStatus s = remoteSample();
        s.pos = {c.posX, c.posY};
        s.dist = 2.25f;
        s.horizon = {0.5f, -0.75f};
        KPADStandInFeed(0, s);
        listener.events.clear();
        p.pollDevice();
        Events const expected = {"gainPointer", c.pointer, "distance 2.25", "orientation 0.5 -0.75"};
        EXPECT_EQ(
            listener.eventsStartingWith({"gainPointer", "pointer", "distance", "orientation", "lostPointer"}),
            expected);
    }
}

// The remote reports all the time, the stand-in only what changed: a pointer held still is mapped
// again on a poll without samples, with the window and scale of that moment; a lost one is not.
TEST_F(IALWiiGamePadTest, APointerHeldStillIsMappedAgainOnPollsWithoutSamples)
{
    makePad(WPAD_ERR_NONE);
    KPADStatus s = remoteSample();
    s.pos = {1.0f, 1.0f};
    poll({s});
    EXPECT_EQ(listener.eventsStartingWith({"pointer"}), Events{"pointer 640 480"});
    pad->setPointerScale(0.5f, 0.25f);
    poll({});
    EXPECT_EQ(listener.eventsStartingWith({"pointer", "gainPointer", "lostPointer"}), Events{"pointer 480 300"});
    s.dpdValid = 0;
    // The listener is cleared by the next poll, so the check below sees the empty poll alone and
    // not the lostPointer reported here.
    poll({s});
    poll({});
    EXPECT_TRUE(listener.eventsStartingWith({"pointer", "gainPointer", "lostPointer"}).empty());
}

TEST_F(IALWiiGamePadTest, InvalidPointerReportsLoss)
{
    makePad(WPAD_ERR_NONE);
    // A negative value counts as no pointer just as zero does, so the test for validity has to be
    // "greater than zero" and not "non-zero".
    for (s8 valid : {0, -1})
    {
        KPADStatus s = remoteSample();
        s.dpdValid = valid;
        poll({s});
        EXPECT_EQ(
            listener.eventsStartingWith({"gainPointer", "pointer", "distance", "orientation", "lostPointer"}),
            Events{"lostPointer"});
    }
}

// Movement is measured against the stick position in the input state, not against the centre. The
// remote gives up as positive and the events give it as negative, so y changes sign. A direction
// counts as pressed somewhere above 0.5 and at the latest at 0.8.
TEST_F(IALWiiGamePadTest, StickMovesBeyondThresholdAreReportedWithStickCodes)
{
    struct Case
    {
        char const* name;
        // The state before the poll. In the last case the stick goes from 0.8 to 0.8005: it is far
        // enough out to count as pressed, but the codes are looked at only after a reported move,
        // so nothing comes.
        float stateX, stateY;
        bool rightDown;
        float stickX, stickY; // as the remote gives it, up positive
        Events expected;
    };
    Case const cases[] = {
        {"jitter in x", 0.0f, 0.0f, false, 0.0005f, 0.0f, {}},
        {"jitter in y", 0.0f, 0.0f, false, 0.0f, -0.0005f, {}},
        {"right", 0.0f, 0.0f, false, 0.8f, 0.0f, {"stick 0 0.8 0", "button 0x11f down"}},
        {"left", 0.0f, 0.0f, false, -0.8f, 0.0f, {"stick 0 -0.8 0", "button 0x11e down"}},
        {"up flips y", 0.0f, 0.0f, false, 0.0f, 0.8f, {"stick 0 0 -0.8", "button 0x120 down"}},
        {"down", 0.0f, 0.0f, false, 0.0f, -0.8f, {"stick 0 0 0.8", "button 0x121 down"}},
        {"diagonal",
         0.0f,
         0.0f,
         false,
         0.8f,
         0.8f,
         {"stick 0 0.8 -0.8", "button 0x11f down", "button 0x120 down"}},
        {"half deflection is not pressed", 0.0f, 0.0f, false, 0.5f, 0.0f, {"stick 0 0.5 0"}},
        {"release", 0.8f, 0.0f, true, 0.1f, 0.0f, {"stick 0 0.1 0", "button 0x11f up"}},
        {"unmoved stick reports no codes", 0.8f, 0.0f, false, 0.8005f, 0.0f, {}},
    };
    makePad(WPAD_ERR_NONE);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        state = FakeInputState{};
        state.stickX = c.stateX;
        state.stickY = c.stateY;
        if (c.rightDown)
        {
            // Marks the direction as already held, so that the stick coming back to 0.1 shows up
            // as a release.
            state.down.insert(IALButton::Wii_Stick_Right);
        }
        poll({nunchukSample(0, c.stickX, c.stickY)});
        EXPECT_EQ(listener.eventsStartingWith({"stick", "button"}), c.expected);
    }
}

// A pad from the factory must come from the game's arena, appear in the channel table and be
// connected at once. The caller owns it and deletes it.
TEST_F(IALWiiGamePadTest, FactoryPadAllocatesInArenaAndKeepsLibraryDataFormat)
{
    WPADStandInSetConnection(3, WPAD_ERR_NONE);
    IALWiiGamePad* made = IALWiiGamePadFactory::createGamePad(3, state, listener, &window);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(zkOwnsMemory(made));
    EXPECT_EQ(IALWiiGamePad::gIALWiiGamepads[3], made);
    EXPECT_EQ(made->getConnectionState(), IALWiiGamePad::kConnected);

    // The pad's own extension callback replaced the factory's format-setting one.
    for (s32 kind : {WPAD_DEV_CORE, WPAD_DEV_FREESTYLE, WPAD_DEV_CLASSIC})
    {
        WPADStandInAttachExtension(3, kind);
    }
    EXPECT_EQ(WPADStandInGetDpdMode(3), static_cast<u32>(WPAD_DPD_OFF));
    EXPECT_EQ(WPADStandInGetDataFormat(3), static_cast<u32>(WPAD_FMT_CORE));
    delete made;
}

// Adds the unit heap to the numbered heaps, so an allocation shows up whichever of them serves it.
// The cast is unchecked and needs a MemAllocatorWii to be the installed allocator.
unsigned long arenaBytesInUse()
{
    auto const* allocator =
        static_cast<MemAllocatorWii const*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
    unsigned long used = allocator->getUnitHeapMemoryInUse();
    for (int i = 0; i < MemAllocatorWii::kNumHeaps; ++i)
    {
        used += allocator->getHeap(i).getMemoryInUse();
    }
    return used;
}

TEST_F(IALWiiGamePadTest, PollingAllocatesNothing)
{
    unsigned long const before = arenaBytesInUse();
    IALWiiGamePad* pads[IALWiiGamePad::kNumChannels] = {};
    for (int channel = 0; channel < IALWiiGamePad::kNumChannels; ++channel)
    {
        WPADStandInSetConnection(channel, WPAD_ERR_NONE);
        pads[channel] = IALWiiGamePadFactory::createGamePad(channel, state, listener, &window);
    }
    unsigned long const withPads = arenaBytesInUse();
    // Shows that the pads do come out of the measured arena; without this the equality after
    // polling would prove little.
    EXPECT_GT(withPads, before);

    for (int frame = 0; frame < 10; ++frame)
    {
        for (IALWiiGamePad* p : pads)
        {
            // Fills the read buffer to its limit, so each poll handles the largest batch. Odd
            // frames press all the buttons and even ones release them, while the stick moves
            // further right each frame.
            for (u32 i = 0; i < KPAD_MAX_READ_BUFS; ++i)
            {
                KPADStandInFeed(p->getChannel(), nunchukSample(frame % 2 ? 0xFFFF : 0, 0.1f * frame, -0.1f));
            }
            p->pollDevice();
        }
    }
    EXPECT_EQ(arenaBytesInUse(), withPads);

    for (IALWiiGamePad* p : pads)
    {
        delete p;
    }
    EXPECT_EQ(arenaBytesInUse(), before);
}

// For this window x is kept between 10 + 20 = 30 and 10 + 640 - 20 = 630, and y between 30 + 20 =
// 50 and 30 + 480 - 20 = 490. Both bounds are themselves allowed.
TEST(IALScreenCoordsClamperTest, HoldsPointerTwentyPixelsInsideWindow)
{
    struct Case
    {
        int x, y;
        int expectedX, expectedY;
    };
    Case const cases[] = {
        {5, 0, 30, 50},       // left and top of the window (10, 30)
        {650, 510, 630, 490}, // at left + width and top + height
        {30, 50, 30, 50},     // on the lower bounds
        {630, 490, 630, 490}, // on the upper bounds
        {300, 200, 300, 200},
    };
    FakeWindow const window(10, 30, 640, 480);
    IALScreenCoordsClamper const clamper(window);
    for (Case const& c : cases)
    {
        int x = c.x;
        int y = c.y;
        clamper.modifyScreenCoords(x, y);
        EXPECT_EQ(x, c.expectedX) << c.x;
        EXPECT_EQ(y, c.expectedY) << c.y;
    }
}

// The first argument is the number of remotes to configure, counted from channel 0. Then come
// radius and sensitivity for the accelerometer, the same pair for the pointer position, and the
// pointer scale in x and y.
TEST_F(IALWiiGamePadTest, SensitivitySetterConfiguresRemotesAndPointerScale)
{
    IALWiiRemoteSensitivitySetter setter;
    // The KPAD parameters must be set even when there is no system layer whose pads could take the
    // scale.
    SAL::setInstance(nullptr);
    setter.setSensitivity(1, 0.1f, 0.9f, 0.2f, 0.8f, 0.5f, 0.5f);
    f32 radius = 0.0f;
    f32 sensitivity = 0.0f;
    KPADStandInGetPosParam(0, &radius, &sensitivity);
    EXPECT_EQ(radius, 0.2f);
    EXPECT_EQ(sensitivity, 0.8f);

    // Not destroyed before the end of the program: destroying a system layer shuts the program down.
    static SALWii sal;
    SAL::setInstance(&sal);
    WPADStandInSetConnection(0, WPAD_ERR_NONE);
    IIALInputState* states[] = {&state};
    IPALInputEventListener* listeners[] = {&listener};
    sal.initializeGamePad(&window, states, listeners);

    setter.setSensitivity(2, 0.15f, 0.95f, 0.25f, 0.85f, 0.5f, 0.25f);
    for (s32 channel : {0, 1})
    {
        KPADStandInGetAccParam(channel, &radius, &sensitivity);
        EXPECT_EQ(radius, 0.15f);
        EXPECT_EQ(sensitivity, 0.95f);
        KPADStandInGetPosParam(channel, &radius, &sensitivity);
        EXPECT_EQ(radius, 0.25f);
        EXPECT_EQ(sensitivity, 0.85f);
    }
    // Two remotes were asked for, so channel 2 must keep its zero.
    f32 untouched = 0.0f;
    KPADStandInGetAccParam(2, &untouched, nullptr);
    EXPECT_EQ(untouched, 0.0f);

    KPADStatus s = remoteSample();
    s.pos = {1.0f, 1.0f};
    KPADStandInFeed(0, s);
    IALWiiGamePad::gIALWiiGamepads[0]->pollDevice();
    // The scale has reached the pad that the system layer made: 320 + 320 * 0.5 = 480 and 240 +
    // 240 * 0.25 = 300.
    EXPECT_EQ(listener.eventsStartingWith({"pointer"}), Events{"pointer 480 300"});

    // The system layer outlives this test but the state and listener do not, so its pads have to
    // go now.
    sal.shutdownGamePad();
    SAL::setInstance(nullptr);
}
} // namespace
