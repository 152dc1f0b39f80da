// A player's GUI input over a recording cursor layout: the cursor follows the 2-D screen cursor,
// the remote's buttons reach the GUI as its actions, A is swallowed over a screen and in the modal
// mode, no button reaches the GUI in the inactive mode; the GUI cursor handler's commands.
#include "ui/CursorTestSupport.h"
#include "ui/GUITestSupport.h"
#include "input/InputTestSupport.h"

#include "core/math/ZKUVector3.h"
#include "core/message/ZKUIntMessage.h"
#include "entity/SettingFakes.h"
#include "input/ZKA2DScreenCursorHandler.h"
#include "input/ZKAInputMgr.h"
#include "input/ZKAInputModeMgr.h"
#include "input/ZKAInputState.h"
#include "input/eZKInputMode.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/NullResourceManager.h"
#include "ui/ZKAGUICursorHandler.h"
#include "ui/ZKAWiiGUIInputHandlerFactory.h"
#include "ui/ZKGUIMouseUpdater.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A GUI-side button value made by a cast. The press test below uses it to work out the mask it
// expects when the remote's A arrives as the left mouse button.
constexpr auto kGUIInputLeftMouse = static_cast<IALButton>(256);

// Wires a real cursor handler, pointer updater, input state and screen cursor to a recording
// layout. A test changes the state, runs frame(), then reads the layout's commands, the pointer
// report or what the input state still shows to the tools.
class ZKAGUIInputHandlerTest : public ::testing::Test
{
protected:
    ZKAGUIInputHandlerTest()
    {
        // The cursor handler sends nothing before it is initialised, so this has to come before
        // the cursor is shown.
        bus.dispatchMessage(ZKUMessage(ZKAMsg::InitializeGUICursors));
        // One idle handler serves the three modes, as these tests need the modes to exist but not
        // what they would do.
        modes.addModeHandler(ZKIM_GENERAL, &idle);
        modes.addModeHandler(ZKIM_MODAL, &idle);
        modes.addModeHandler(ZKIM_INACTIVE, &idle);
        modes.activateMode(ZKIM_GENERAL);
        // Tests start with a valid pointer at (200, 150) and a visible screen cursor, so the first
        // frame shows the GUI cursor.
        state.setPointerValid(true);
        state.setPointerPosition(200, 150);
        screenCursor.showCursor(true);
        // Drops the commands sent while setting up, so tests compare just those of their own
        // frames.
        gui.layout.commands.clear();
    }
    // Applies the button changes in the given order and then updates once, so a press and a
    // release of the same button can fall into one frame.
    void frame(std::initializer_list<std::pair<IALButton, bool>> buttons = {})
    {
        for (auto const& [button, down] : buttons)
            state.setButtonState(button, down, 0);
        handler->update();
    }
    ZKGUIMouseStateReport const& report() const { return *pointers.getReport(0); }
    // A swallowed press is missing from the recent presses, which is how the tests see that the
    // tools get nothing.
    bool recentlyDown(IALButton button) const
    {
        auto const downs = state.getRecentButtonDown();
        return std::find(downs.begin(), downs.end(), button) != downs.end();
    }

    // Declared first, so the message types are set before the members below are built and last
    // until those are destroyed.
    CursorTestMessageTypes types;
    GUITestSAL sal;
    InputTestBus bus;
    CursorTestGUIManager gui;
    ZKAGUICursorHandler cursors{bus, gui, 2};
    ZKGUIMouseUpdater pointers{2};
    ZKAInputState state;
    ZKAInputMgr inputs;
    ZKAInputModeMgr modes{inputs};
    CallLog calls;
    LoggingHandler idle{"idle", calls};
    FakeSettingManager settings;
    NullResourceManager resources;
    ZKUVector3 const toolPlane;
    ZKA2DScreenCursorHandler screenCursor{inputs, bus, settings, resources, state, toolPlane, 0};
    // Declared last because it is created from references to the members above and has to be
    // destroyed before them.
    std::unique_ptr<IZKAInputHandler> handler{
        ZKAWiiGUIInputHandlerFactory().create(gui, pointers, cursors, screenCursor, state, 0, modes)};
};

TEST_F(ZKAGUIInputHandlerTest, TheCursorIsShownWhileTheScreenCursorIsVisibleAndFollowsThePointer)
{
    EXPECT_EQ(handler->getUpdatePriority(), -100.0f);
    frame();
    state.setPointerPosition(210, 160);
    frame();
    // Two frames gave one "visible" and one "showCursor(0)": the commands are sent when the state
    // changes, not once per frame.
    EXPECT_EQ(gui.layout.commands, (std::vector<std::string>{"visible", "showCursor(0)"}));
    EXPECT_TRUE(report().active);
    EXPECT_EQ(std::make_pair(report().x, report().y), std::make_pair(210, 160));
    // An invalid pointer hides the cursor and makes the report inactive, although the position was
    // not touched.
    state.setPointerValid(false);
    frame();
    EXPECT_EQ(gui.layout.commands.back(), "hideCursor(0)");
    EXPECT_FALSE(report().active);
}

TEST_F(ZKAGUIInputHandlerTest, APressOverAScreenReachesItAsTheLeftMouseButtonAndNoToolSeesIt)
{
    // Pretends the cursor is over a screen, the condition under which A is kept from the tools.
    gui.overLayout = true;
    frame({{IALButton::Wii_A, true}});
    EXPECT_TRUE(report().currentButtons[0]);
    EXPECT_EQ(report().buttonMask, ZKGUIMouseUpdater::convertMouseButtonID(kGUIInputLeftMouse));
    EXPECT_FALSE(recentlyDown(IALButton::Wii_A));
    EXPECT_TRUE(state.isCursorMouseoverClaimed());
    // Away from every screen, the tools see the release.
    state.update(1.0f);
    // The screen is gone before the release arrives. The GUI still sees the button go up, and the
    // release is no longer swallowed.
    gui.overLayout = false;
    frame({{IALButton::Wii_A, false}});
    EXPECT_FALSE(report().currentButtons[0]);
    EXPECT_TRUE(state.buttonWasReleased(IALButton::Wii_A));
}

TEST_F(ZKAGUIInputHandlerTest, TheModalModeSwallowsEveryAAndTheInactiveModeSendsNoButtons)
{
    // No screen is put under the cursor here, so it is the mode alone that swallows the press and
    // then the release.
    modes.activateMode(ZKIM_MODAL);
    frame({{IALButton::Wii_A, true}});
    EXPECT_FALSE(recentlyDown(IALButton::Wii_A));
    state.update(1.0f);
    frame({{IALButton::Wii_A, false}});
    EXPECT_FALSE(state.buttonWasReleased(IALButton::Wii_A));

    modes.activateMode(ZKIM_INACTIVE);
    state.update(2.0f);
    state.setPointerPosition(300, 200);
    frame({{IALButton::Wii_B, true}});
    // Index 1 is where B would appear in the report.
    EXPECT_FALSE(report().currentButtons[1]);
    EXPECT_TRUE(recentlyDown(IALButton::Wii_B)) << "nothing is swallowed either";
    EXPECT_EQ(std::make_pair(report().x, report().y), std::make_pair(300, 200)) << "the cursor still follows";
}

TEST_F(ZKAGUIInputHandlerTest, APressAndReleaseInOneFrameReachTheScreenDownThenUp)
{
    frame({{IALButton::Wii_1, true}, {IALButton::Wii_1, false}});
    // The report carries both halves at once: down in the previous buttons and up in the current
    // ones. Without this, a tap shorter than a frame would be lost to the screen.
    EXPECT_TRUE(report().previousButtons[9]);
    EXPECT_FALSE(report().currentButtons[9]);
    EXPECT_EQ(report().buttonMask, 0u);
}

TEST_F(ZKAGUIInputHandlerTest, TheCursorHandlerSendsNothingUntilItsLayoutIsKnown)
{
    // A second handler that has not been initialised, unlike the fixture's own.
    ZKAGUICursorHandler early(bus, gui, 2);
    gui.present = false;
    early.showCursor(0);
    early.setCursorOpacity(0, 40);
    EXPECT_TRUE(gui.layout.commands.empty());

    gui.present = true;
    // The bus already logged the fixture's messages, so the log is emptied to leave just the
    // OpenGUI sent by the next call.
    bus.log.clear();
    early.handleInitializeCursors();
    EXPECT_EQ(bus.log, (std::vector<std::string>{std::to_string(ZKUIMessageVals::OpenGUI)}));
    // With two players, one hide command goes out per cursor, after the layout itself is made
    // invisible.
    EXPECT_EQ(gui.layout.commands, (std::vector<std::string>{"invisible", "hideCursor(0)", "hideCursor(1)"}));

    gui.layout.commands.clear();
    early.showCursor(1);
    early.processMessage(ZKUIntMessage(ZKAMsg::TriggerBouncyScaleCursorEffect, 1));
    // The message is sent once with a player id and once without. The expected list has a single
    // setAlpha(1,40), so the message without a player is ignored.
    for (bool const withPlayer : {true, false})
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kIntValueToken, 40, kAllocBucketGeneral);
        if (withPlayer)
            map->setProperty(kPlayerIDToken, 1, kAllocBucketGeneral);
        early.processMessage(ZKPropertyMapMessage(ZKAMsg::SetCursorOpacity, map));
    }
    EXPECT_EQ(gui.layout.commands,
              (std::vector<std::string>{"visible", "showCursor(1)", "bounceCursor(1)", "setAlpha(1,40)"}));
}
} // namespace
