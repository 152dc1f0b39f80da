// Commands bound to triggers and chords, and the handlers that run on them.
#include "input/ZKInputCommandInterpreter.h"

#include "core/message/ZKUKeyToMessageMap.h"
#include "input/InputTestSupport.h"
#include "input/ZKAHotkeyInputHandlerFactory.h"
#include "input/ZKAInputState.h"
#include "input/ZKButtonHeldInputHandler.h"
#include "input/ZKButtonPressInput.h"
#include "input/ZKButtonReleaseInput.h"
#include "input/ZKForwardMessageInputHandler.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/PropertyMapTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Puts button changes into an input state and checks which commands the interpreter reports, then
// does the same for the inputs and handlers that act on them. Commands are plain numbers bound to
// buttons in the fixture. Within a test, setting a button makes a press or release, and the
// state's update moves time on and ends that event, while a button that is down stays held.
// Handlers are judged by the order of entries in a log.
constexpr IALButton kCommandA = IALButton::Wii_A;
constexpr IALButton kCommandB = IALButton::Wii_B;
constexpr IALButton kCommandLeftMouse = static_cast<IALButton>(256);

class CommandInterpreterTest : public ::testing::Test
{
protected:
    // Command 0 has two triggers and either one is enough, while command 3 needs both of its
    // buttons. Command 7, used below, is left unbound.
    CommandInterpreterTest()
    {
        mInterpreter.addCommandTrigger(0, kCommandLeftMouse);
        mInterpreter.addCommandTrigger(0, kCommandA);
        IALButton const chord[] = {kCommandA, kCommandB};
        mInterpreter.addChordTrigger(3, chord);
    }
    void press(IALButton button, bool down) { mState.setButtonState(button, down, 0); }
    bool pressed(int command) { return mInterpreter.inputStateContainsPressedTrigger(command, mState); }

    ZKAInputState mState;
    ZKInputCommandInterpreter mInterpreter;
};

TEST_F(CommandInterpreterTest, AnyTriggerPressesAndHeldTimeIsMeasured)
{
    press(kCommandLeftMouse, true);
    EXPECT_TRUE(pressed(0));
    EXPECT_FALSE(pressed(7));
    press(kCommandLeftMouse, false);
    // Sets the time at which A goes down to 1.0. At 1.5 it has been held for 0.5 s, which passes a
    // minimum of 0.4 and fails 0.6.
    mState.update(1.0f);
    press(kCommandA, true);
    EXPECT_TRUE(pressed(0));
    mState.update(1.5f);
    EXPECT_FALSE(pressed(0));
    EXPECT_TRUE(mInterpreter.inputStateContainsCommandTrigger(0, mState, 0.4f));
    EXPECT_FALSE(mInterpreter.inputStateContainsCommandTrigger(0, mState, 0.6f));
    EXPECT_FALSE(mInterpreter.inputStateContainsCommandTrigger(7, mState, 0.0f));
}

TEST_F(CommandInterpreterTest, AChordPressesOnceWhenItsLastButtonGoesDown)
{
    press(kCommandA, true);
    EXPECT_FALSE(pressed(3));
    // Moves A's press into an earlier frame. The chord still presses, since only its last button
    // has to go down now.
    mState.update(1.0f);
    press(kCommandB, true);
    EXPECT_TRUE(pressed(3));
    EXPECT_TRUE(mInterpreter.inputStateContainsCommandTrigger(3, mState, 0.0f));
    mState.update(2.0f);
    EXPECT_FALSE(pressed(3));

    // Both buttons may also go down in the same frame.
    ZKAInputState fresh;
    fresh.setButtonState(kCommandA, true, 0);
    fresh.setButtonState(kCommandB, true, 0);
    EXPECT_TRUE(mInterpreter.inputStateContainsPressedTrigger(3, fresh));
}

TEST_F(CommandInterpreterTest, ReleasesCountOnlyAfterShortEnoughHolds)
{
    struct Case
    {
        float maxHeld;
        bool released;
    };
    // The hold lasts from 1.0 to 1.2, so 0.2 s: within 0.3 but over 0.1. The last case is the
    // largest float and so sets no real limit.
    for (Case const c : {Case{0.3f, true}, Case{0.1f, false}, Case{3.4028235e38f, true}})
    {
        ZKAInputState state;
        state.update(1.0f);
        state.setButtonState(kCommandA, true, 0);
        state.update(1.2f);
        state.setButtonState(kCommandA, false, 0);
        EXPECT_EQ(mInterpreter.inputStateContainsReleasedTrigger(0, state, c.maxHeld), c.released) << c.maxHeld;
    }
}

TEST_F(CommandInterpreterTest, PressAndReleaseInputsHappenInTheFrameOfTheirEvent)
{
    ZKButtonPressInput pressInput(mInterpreter, mState, 0);
    ZKButtonReleaseInput releaseInput(mInterpreter, mState, 0);
    press(kCommandA, true);
    EXPECT_TRUE(pressInput.checkInputHappened());
    EXPECT_FALSE(releaseInput.checkInputHappened());
    // Ends the press event while A stays down. The release below still counts after this long
    // hold.
    mState.update(100.0f);
    EXPECT_FALSE(pressInput.checkInputHappened());
    press(kCommandA, false);
    EXPECT_TRUE(releaseInput.checkInputHappened());
    mState.update(101.0f);
    EXPECT_FALSE(releaseInput.checkInputHappened());
}

TEST_F(CommandInterpreterTest, ButtonHeldHandlerRunsItsChildrenWhileTheCommandIsDown)
{
    CallLog log;
    ZKButtonHeldInputHandler held(mState, mInterpreter, 0, 1);
    held.addHandler(new LoggingHandler("tool", log));
    // A null child is accepted and adds nothing to the log.
    held.addHandler(nullptr);
    press(kCommandA, true);
    held.activate();
    held.update();
    EXPECT_EQ(log, CallLog({"tool.activate", "tool.update"}));
    press(kCommandA, false);
    held.update();
    // The first update after the release deactivates the child; this one and the deactivation
    // below must not do it again.
    held.update();
    held.deactivate();
    EXPECT_EQ(log, CallLog({"tool.activate", "tool.update", "tool.deactivate"}));
    press(kCommandA, true);
    held.update();
    // Deactivating while the button is down passes on to the child, and reinitializing then
    // reaches it although it is inactive.
    held.deactivate();
    held.reinitialize();
    EXPECT_EQ(log.back(), "tool.reinitialize");
    EXPECT_EQ(log[log.size() - 2], "tool.deactivate");
}

TEST_F(CommandInterpreterTest, HotkeysSendTheirMessagesForEveryPress)
{
    InputTestBus bus;
    ZKUKeyToMessageMap map;
    map.addButtonMapping(static_cast<unsigned int>(kCommandA), new ZKUMessage(5));
    std::unique_ptr<IZKAInputHandler> const hotkeys(ZKAHotkeyInputHandlerFactory().create(map, bus, mState));
    // Press, release and press again before one update: two messages are due, so the handler must
    // go by the events and not by the final state. B has no mapping and sends nothing.
    press(kCommandA, true);
    press(kCommandA, false);
    press(kCommandA, true);
    press(kCommandB, true);
    hotkeys->update();
    EXPECT_EQ(bus.log, CallLog({"5", "5"}));
}

using ForwardMessageTest = PropertyMapTest;

TEST_F(ForwardMessageTest, ForwardedMessagesAreThoseOfTheHandlersPlayer)
{
    InputTestBus bus;
    // Listens for message 10 and sends 11 in its place for player 1.
    ZKForwardMessageInputHandler forward(bus, 10, 11, 1);
    auto send = [&](int player, bool withPlayer) {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (withPlayer)
        {
            map->addProperty(kPlayerIDToken, makeValue(player));
        }
        bus.dispatchMessage(ZKPropertyMapMessage(10, map));
    };
    forward.activate();
    send(1, true);
    send(0, true);
    send(-2, false);
    forward.deactivate();
    send(1, true);
    // The bus logs the four sent 10s as well. Only the first is followed by 11: the others have
    // another player, no player, or come after deactivation.
    EXPECT_EQ(bus.log, CallLog({"10", "11", "10", "10", "10"}));
}
} // namespace
