// Screen cursors: the relative cursor's capture inside the window (its edges are outside), the 2-D
// cursor's showing and registering, and the hide handler's one hide after 0.2 s.
#include "input/InputTestSupport.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURect.h"
#include "core/math/ZKUVector3.h"
#include "core/platform/IIALScreenCoordsModifier.h"
#include "entity/SettingFakes.h"
#include "input/IZKWindow.h"
#include "input/ZKA2DScreenCursorHandler.h"
#include "input/ZKAInputMgr.h"
#include "input/ZKAInputState.h"
#include "input/ZKAScreenCursor.h"
#include "input/ZKAScreenCursorFactory.h"
#include "input/ZKAScreenCursorHideHandler.h"
#include "input/ZKAWindow.h"
#include "input/ZKPointerInterpreter.h"
#include "render/device/RALSetupInfo.h"
#include "support/NullResourceManager.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Moves screen cursors by hand and checks what the rest of the input code sees of them. One test
// places a cursor made by the factory at chosen points of a fixed window and compares its captured
// state with the interpreter's capture count. The other shows the 2-D cursor through bus messages,
// counts its registration in the input manager, and runs the hide handler on a clock that the test
// sets. Positions and times take effect at the next update, so each change is followed by one
// before the check.
struct ScreenCursorTestWindow : IZKWindow
{
    // The values are corners, giving 640 by 480 as in the setup below. Cursor positions count from
    // the window's own corner: (1, 1) is inside although the window starts at (10, 20).
    void getRect(ZKURect& rect) const override { rect = ZKURect{10, 20, 650, 500}; }
};

struct ScreenCursorTestNoClamp : IIALScreenCoordsModifier
{
    void modifyScreenCoords(int&, int&) const override {}
};

struct ScreenCursorTestClock : IZKUTimekeeper
{
    float getTimeSinceStartup() const override { return now; }
    float getFrameDeltaInSeconds() const override { return 0.0f; }
    void update() override {}
    float now = 0.0f;
};

TEST(ZKAScreenCursorTest, TheCursorIsCapturedStrictlyInsideTheWindowAndReleasedWhereItLeft)
{
    ZKAWindow platform;
    ZKAInputState state;
    RALSetupInfo setup{.width = 640, .height = 480};
    ScreenCursorTestNoClamp clamp;
    ZKPointerInterpreter interpreter(platform, state, setup, clamp);
    ScreenCursorTestWindow window;
    std::unique_ptr<ZKAScreenCursor> const cursor(
        ZKAScreenCursorFactory().createScreenCursor(true, &interpreter, &window, state));
    struct Step
    {
        float x;
        float y;
        bool captured;
    };
    // From (0, 0): on the edges (0 and the width) it is outside.
    for (Step const step : {Step{320, 240, true}, Step{0, 240, false}, Step{1, 1, true}, Step{640, 100, false},
                            Step{639.4f, 479.4f, true}, Step{320, 480, false}})
    {
        cursor->resetScreenPosition(step.x, step.y);
        cursor->update();
        EXPECT_EQ(cursor->isCaptured(), step.captured) << step.x << ", " << step.y;
        // The steps alternate between inside and outside, so the count must return to 0 at each
        // exit. A missed release would leave it at 1.
        EXPECT_EQ(interpreter.getCaptureCount(), step.captured ? 1 : 0) << step.x << ", " << step.y;
    }
    // The pointer's motion moves it.
    state.setPointerDelta(5, -3);
    // The last step left the cursor at (320, 480), so the delta (5, -3) gives (325, 477).
    cursor->update();
    float x = 0.0f;
    float y = 0.0f;
    cursor->getScreenPosition(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(325.0f, 477.0f));

    std::unique_ptr<ZKAScreenCursor> const free(
        ZKAScreenCursorFactory().createScreenCursor(false, &interpreter, &window, state));
    free->activate();
    free->update();
    EXPECT_FALSE(free->isCaptured()) << "a cursor without capture never takes the pointer";
}

TEST(ZKAScreenCursorTest, TheTwoDCursorIsLiveOnlyWhileShownAndItsHideHandlerHidesItOnce)
{
    // The message id is shared by the whole process, so it is saved here and put back at the end.
    unsigned int const previous = ZKUIMessageVals::Show2DCursor;
    ZKUIMessageVals::Show2DCursor = 30001;
    InputTestBus bus;
    ZKAInputMgr inputs;
    ZKAInputState state;
    FakeSettingManager settings;
    NullResourceManager resources;
    ZKUVector3 const toolPlane;
    ZKA2DScreenCursorHandler cursor(inputs, bus, settings, resources, state, toolPlane, 0);
    state.setPointerValid(true);
    inputs.update();
    EXPECT_EQ(inputs.getNumActiveHandlers(), 0u);
    bus.dispatchMessage(ZKUBoolMessage(ZKUIMessageVals::Show2DCursor, true));
    bus.dispatchMessage(ZKUBoolMessage(ZKUIMessageVals::Show2DCursor, true));
    inputs.update();
    EXPECT_EQ(inputs.getNumActiveHandlers(), 1u) << "showing twice registers once";
    EXPECT_TRUE(cursor.isVisible());
    // Being visible takes both a shown cursor and a valid pointer; losing the pointer is enough,
    // without a hide message.
    state.setPointerValid(false);
    EXPECT_FALSE(cursor.isVisible()) << "the pointer left the screen";
    state.setPointerValid(true);

    ScreenCursorTestClock clock;
    clock.now = 10.0f;
    ZKAScreenCursorHideHandler hide(cursor, clock);
    hide.activate();
    // As floats, 10.2 - 10.0 falls just short of 0.2, so the cursor is still shown; 10.25 is past
    // the delay.
    clock.now = 10.2f;
    hide.update();
    EXPECT_TRUE(cursor.isShown());
    clock.now = 10.25f;
    hide.update();
    EXPECT_FALSE(cursor.isShown());
    cursor.showCursor(true);
    // The clock still reads 10.25, past the delay, but this activation has already used its one
    // hide.
    hide.update();
    EXPECT_TRUE(cursor.isShown()) << "it hides once per activation";
    cursor.showCursor(false);
    hide.deactivate();
    // Deactivating shows the cursor even though the last hide came from a direct call.
    EXPECT_TRUE(cursor.isShown());
    inputs.update();
    EXPECT_EQ(inputs.getNumActiveHandlers(), 1u);
    ZKUIMessageVals::Show2DCursor = previous;
}
} // namespace
