// The window, the pointer interpreter and its freezer, and the filler that feeds them.
#include "input/ZKPointerInterpreter.h"

#include "core/math/ZKURect.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IIALScreenCoordsModifier.h"
#include "core/platform/WALWindow.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/IZKWindowCreator.h"
#include "input/InputTestSupport.h"
#include "input/ZKAInputState.h"
#include "input/ZKAInputStateFiller.h"
#include "input/ZKAWindow.h"
#include "input/ZKPointerFreezer.h"
#include "render/device/RALSetupInfo.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
// A platform window of a settable rectangle that logs cursor requests.
class PointerTestWindow : public WALWindow
{
public:
    PointerTestWindow(int x, int y, int width, int height, CallLog& log)
        : mX(x), mY(y), mWidth(width), mHeight(height), mLog(log)
    {
    }
    bool init(int, int, bool, ZKUnicodeString const&) override { return true; }
    void getRect(int* x, int* y, int* width, int* height) const override
    {
        *x = mX;
        *y = mY;
        *width = mWidth;
        *height = mHeight;
    }
    void restoreCursor() override {}
    void positionCursor(int x, int y) override
    {
        mLog.push_back("cursor " + std::to_string(x) + " " + std::to_string(y));
    }
    void centerWindow(int, int) override {}
    void move(int, int) override {}
    void captureMouse(bool capture) override { mLog.push_back(capture ? "capture" : "release"); }
    void setFullscreen(bool, int, int) override {}

private:
    int mX;
    int mY;
    int mWidth;
    int mHeight;
    CallLog& mLog;
};

// Builds PointerTestWindow objects from the rectangle it was given. They keep a reference to the
// log, so the log must outlive each window made here.
class PointerTestCreator : public IZKWindowCreator
{
public:
    PointerTestCreator(int x, int y, int width, int height, CallLog& log)
        : mX(x), mY(y), mWidth(width), mHeight(height), mLog(log)
    {
    }
    WALWindow* createWindow(int, int, bool, ZKUnicodeString const&) override
    {
        // A negative width makes creation fail with null. Zero does not, because the test of
        // windows without area needs a real window that reports a zero side.
        return mWidth < 0 ? nullptr : new PointerTestWindow(mX, mY, mWidth, mHeight, mLog);
    }

private:
    int mX;
    int mY;
    int mWidth;
    int mHeight;
    CallLog& mLog;
};

// Clamps into [20, 620] x [20, 460], as the console does for a 640 x 480 window.
class PointerTestClamp : public IIALScreenCoordsModifier
{
public:
    void modifyScreenCoords(int& x, int& y) const override
    {
        x = std::clamp(x, 20, 620);
        y = std::clamp(y, 20, 460);
    }
};

// The interpreter is built from the window, state, setup and clamp, so it is declared after them.
// Members are built in declaration order and destroyed in reverse.
class PointerInterpreterTest : public ::testing::Test
{
protected:
    // May be called again within a test to replace the rectangle. The creator can be a local
    // because the window copies the numbers. A failed ASSERT_TRUE leaves just this helper, not the
    // calling test.
    void openWindow(int x, int y, int width, int height)
    {
        PointerTestCreator creator(x, y, width, height, mLog);
        ASSERT_TRUE(mWindow.init(creator, width, height, false, mTitle));
        // Cursor requests made while opening are dropped, so a test compares only what it caused
        // itself.
        mLog.clear();
    }
    std::pair<int, int> position() const
    {
        int x = 0;
        int y = 0;
        mState.getPointerPosition(x, y);
        return {x, y};
    }
    std::pair<int, int> delta() const
    {
        int x = 0;
        int y = 0;
        mState.getPointerDelta(x, y);
        return {x, y};
    }
    // Feeds one position in window coordinates, runs one update and returns what the state then
    // holds, after scaling and clamping.
    std::pair<int, int> point(int x, int y)
    {
        mInterpreter.handlePointerChange(x, y);
        mInterpreter.update();
        return position();
    }

    CallLog mLog;
    ZKUnicodeString const mTitle;
    ZKAWindow mWindow;
    ZKAInputState mState;
    RALSetupInfo mSetup{.width = 640, .height = 480};
    PointerTestClamp mClamp;
    ZKPointerInterpreter mInterpreter{mWindow, mState, mSetup, mClamp};
};

TEST_F(PointerInterpreterTest, WindowCentresAndNoWindowAtAll)
{
    ZKURect rect{1, 2, 3, 4};
    // Without a window the rectangle is left as it was, so right keeps its 3.
    mWindow.getRect(rect);
    EXPECT_EQ(rect.right, 3);
    mWindow.centerCursor();
    mWindow.captureMouse(true);
    EXPECT_TRUE(mLog.empty());

    // The width of -1 makes the creator return null, which init has to report as false.
    PointerTestCreator none(0, 0, -1, 0, mLog);
    EXPECT_FALSE(mWindow.init(none, 640, 480, false, mTitle));

    openWindow(0, 0, 640, 480);
    EXPECT_EQ(mWindow.getCenterHard(), std::make_pair(320, 240));
    openWindow(10, 20, 640, 480);
    // The hard centre includes the window's origin: 10 + 640 / 2 = 330 and 20 + 480 / 2 = 260. The
    // soft centre leaves the origin out and stays at 320, 240.
    EXPECT_EQ(mWindow.getCenterHard(), std::make_pair(330, 260));
    EXPECT_EQ(mWindow.getCenterSoft(), std::make_pair(320, 240));
    mWindow.centerCursor();
    mWindow.positionCursorWRTWindow(5, 5);
    // Centring uses the hard centre, and 5, 5 within the window becomes 10 + 5, 20 + 5 on the
    // screen.
    EXPECT_EQ(mLog, CallLog({"cursor 330 260", "cursor 15 25"}));
}

TEST_F(PointerInterpreterTest, PositionsScaleToTheRenderTargetAndAreClamped)
{
    openWindow(0, 0, 640, 480);
    EXPECT_EQ(point(100, 200), std::make_pair(100, 200));
    EXPECT_EQ(point(110, 190), std::make_pair(110, 190));
    EXPECT_EQ(delta(), std::make_pair(10, -10));
    // Both axes hit a limit here: 5 is raised to 20 and 479 is lowered to 460.
    EXPECT_EQ(point(5, 479), std::make_pair(20, 460));

    openWindow(0, 0, 1280, 960);
    // The window is twice the render target, so 641 becomes 320 and 3 becomes 1, which the clamp
    // raises to 20. Clamping has to come after scaling: clamping 641 first would give 620 and then
    // 310.
    EXPECT_EQ(point(641, 3), std::make_pair(320, 20));
}

TEST_F(PointerInterpreterTest, AWindowWithoutAreaKeepsThePointerWhereItWas)
{
    openWindow(0, 0, 640, 480);
    EXPECT_EQ(point(100, 200), std::make_pair(100, 200));
    // A zero width, a zero height and both at once. No scale can be worked out from such a window,
    // so the earlier 100, 200 has to survive.
    for (auto const& [width, height] : {std::pair(0, 480), std::pair(640, 0), std::pair(0, 0)})
    {
        openWindow(0, 0, width, height);
        EXPECT_EQ(point(300, 300), std::make_pair(100, 200));
    }
}

TEST_F(PointerInterpreterTest, CaptureSkipsTheFirstMotionAndCountsOnlyMotion)
{
    openWindow(0, 0, 640, 480);
    point(100, 100);
    mInterpreter.captureMouse(true, false, 0, 0);
    // The first position after a capture may be far from the centre, so it moves nothing.
    EXPECT_EQ(point(400, 400), std::make_pair(100, 100));
    // While captured, motion is measured from the window's centre at 320, 240: 330 - 320 = 10 and
    // 235 - 240 = -5, added to 100, 100. Measured from the previous 400, 400 it would be -70,
    // -165.
    EXPECT_EQ(point(330, 235), std::make_pair(110, 95));
    EXPECT_EQ(delta(), std::make_pair(10, -5));
    mInterpreter.captureMouse(false, false, 0, 0);
    EXPECT_EQ(mInterpreter.getCaptureCount(), 0);
    // An unpaired release leaves the count at zero, and the next capture captures.
    mInterpreter.captureMouse(false, false, 0, 0);
    EXPECT_EQ(mInterpreter.getCaptureCount(), 0);
    mLog.clear();
    mInterpreter.captureMouse(true, false, 0, 0);
    // Had the unpaired release taken the count to -1, this capture would only bring it back to
    // zero and the window would not be asked.
    EXPECT_EQ(mLog, CallLog({"capture"}));
}

TEST_F(PointerInterpreterTest, NestedFreezesHoldThePointerUntilTheLastUnfreeze)
{
    openWindow(0, 0, 640, 480);
    point(200, 150);
    ZKPointerFreezer freezer(mInterpreter, mState);
    // An unfreeze without a freeze must not go below zero, or the first freeze after it would have
    // no effect.
    freezer.unfreezePointer();
    EXPECT_EQ(freezer.getFreezeCount(), 0);
    freezer.freezePointer();
    freezer.freezePointer();
    EXPECT_EQ(point(500, 400), std::make_pair(200, 150));
    freezer.unfreezePointer();
    // One of the two freezes is still open, so the pointer stays put.
    EXPECT_EQ(point(300, 300), std::make_pair(200, 150));
    mLog.clear();
    freezer.unfreezePointer();
    // The last unfreeze gives the mouse back and puts the cursor where the pointer was held, so
    // the pointer does not jump to wherever the mouse went meanwhile.
    EXPECT_EQ(mLog, CallLog({"release", "cursor 200 150"}));
    EXPECT_EQ(point(300, 300), std::make_pair(300, 300));
}

TEST_F(PointerInterpreterTest, FillerWritesTheStateAndAnnouncesFocus)
{
    // The message numbers are set by hand so that the log at the end can be compared as
    // number=payload.
    ZKAMsg::InputLostFocus = 40;
    ZKAMsg::InputGainedFocus = 41;
    ZKUMsg::LostAppFocus = 42;
    ZKUMsg::GainedAppFocus = 43;
    openWindow(0, 0, 640, 480);
    InputTestBus bus;
    ZKAInputStateFiller filler(mState, mInterpreter, bus);
    filler.handleGainFocus(2);
    filler.handleButtonChange(IALButton::Wii_A, true, 0u);
    filler.handlePointerChange(64, 48);
    // No update is called by the test here: the filler's call alone brings the position into the
    // state.
    EXPECT_EQ(position(), std::make_pair(64, 48));
    EXPECT_TRUE(mState.getInputStateValid());
    // Whoever hears of the loss already sees every button up.
    struct Probe : ZKUListener
    {
        Probe(IZKUMessageHandler& bus, IIALInputState const& state) : ZKUListener(bus), state(state) {}
        void processMessage(ZKUMessage const&) override { down = state.getButtonState(IALButton::Wii_A); }
        IIALInputState const& state;
        // Starts as true, so the test also fails if the message never reaches the probe.
        bool down = true;
    } probe(bus, mState);
    bus.subscribeToMessage(40, &probe);
    filler.handleLostFocus(2);
    bus.unsubscribeToMessage(40, &probe);
    EXPECT_FALSE(probe.down);
    EXPECT_FALSE(mState.getInputStateValid());
    filler.handleLostAppFocus(true);
    filler.handleGainAppFocus();
    filler.handleGainAppFocus();
    // The true given with the loss of application focus comes back with the next gain and is used
    // up by it, so the second gain carries false.
    EXPECT_EQ(bus.log, CallLog({"41=2", "40=2", "42=true", "43=true", "43=false"}));
}
} // namespace
