// The cursor switchers and opacity handlers on a recording bus: what each pushes, pops and dims as
// its mode comes and goes, the button is held, the brush touches, build items pass under the
// pointer and modal screens open; maps without their cursor key push nothing and are reported. And
// the cursor state sender, which finds the UI manager through its slot at each send.
#include "input/InputTestSupport.h"
#include "ui/CursorTestSupport.h"
#include "ui/GUITestSupport.h"
#include "ui/UITestSupport.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "flashkit/GFxMovieRoot.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/QXUIManager.h"
#include "game/tools/QXBrushState.h"
#include "game/tools/QXBuildModeCursorOpacityListener.h"
#include "game/tools/QXCursorStateMessageSender.h"
#include "game/tools/QXCursorSwapOnBrushHandler.h"
#include "game/tools/QXInputInitializer.h"
#include "game/tools/QXInputModeCursorSwitcher.h"
#include "game/tools/QXKeyHeldCursorSwitcher.h"
#include "game/tools/QXModalOpacityHandler.h"
#include "input/ZKAInputState.h"
#include "input/ZKCursorMotionInfo.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Notes the cursor messages as "push Hand 0", "pop 0" and "opacity 40 0".
class CursorSwitcherLog : public ZKUListener
{
public:
    // The three ids are read once, here, so they must already hold their final values when the log
    // is built. That is why the fixture declares the log last, after the bus it refers to.
    explicit CursorSwitcherLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int type : {ZKUIMessageVals::PushCursor, ZKUIMessageVals::PopCursor, ZKAMsg::SetCursorOpacity})
            bus.subscribeToMessage(type, this);
    }
    // The casts are unchecked and rest on the subscriptions: a message of one of the three types
    // must carry a property map. The type id alone decides how the entry is worded, and what is
    // neither a push nor a pop counts as an opacity.
    void processMessage(ZKUMessage const& message) override
    {
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        // A message without a player reads as -1, so a forgotten player shows up in the entry as
        // "pop -1" instead of passing for player 0.
        std::string const player = std::to_string(map.getInt(kPlayerIDToken, -1));
        if (message.getTypeId() == ZKUIMessageVals::PushCursor)
            entries.push_back(std::string("push ") + map.getStringToken(kCursorNameToken).getStr().c_str() + " " + player);
        else if (message.getTypeId() == ZKUIMessageVals::PopCursor)
            entries.push_back("pop " + player);
        else
            entries.push_back("opacity " + std::to_string(map.getInt(kIntValueToken, -1)) + " " + player);
    }
    // One list for all three types, in the order of dispatch, so a test can also check that an
    // opacity is restored before its cursor is popped.
    std::vector<std::string> entries;
};

class QXCursorSwitcherTest : public ::testing::Test
{
protected:
    // The ids are static variables, so the fixture gives them distinct values (31000, 31001,
    // 31002) before a test body builds a handler that subscribes to them. The members, the log
    // among them, are built before this body runs and cannot rely on these three.
    QXCursorSwitcherTest()
    {
        unsigned int id = 31000;
        for (unsigned int* type : {&QXMessageTypes::CursorOverBuildItem, &QXMessageTypes::InventoryScreenActivated,
                                   &QXMessageTypes::InventoryScreenDeactivated})
            *type = id++;
    }
    // The ids outlive the fixture, so they are set to 0 and do not reach a later test in the same
    // program. A type added to the constructor's list belongs in this one too.
    ~QXCursorSwitcherTest() override
    {
        for (unsigned int* type : {&QXMessageTypes::CursorOverBuildItem, &QXMessageTypes::InventoryScreenActivated,
                                   &QXMessageTypes::InventoryScreenDeactivated})
            *type = 0;
    }
    // A null name leaves its key out of the map altogether, which is how the test for missing
    // cursor keys gets its input. Each call makes a new map, so two switchers share settings only
    // when they are handed the same one.
    static ZKURefCountedPtr<IZKPropertyMap> tool(char const* idle, char const* active)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        if (idle != nullptr)
            map->setProperty(kIdleCursorToken, ZKStringToken(idle), kAllocBucketGeneral);
        if (active != nullptr)
            map->setProperty(kActiveCursorToken, ZKStringToken(active), kAllocBucketGeneral);
        return map;
    }
    // Sends what a listener gets when the pointer enters or leaves a build item. The player
    // travels inside the map, so a listener on the bus receives the messages of all players and
    // has to pick out its own.
    void overBuildItem(int player, bool over)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        map->setProperty(kPlayerIDToken, player, kAllocBucketGeneral);
        map->setProperty(kBoolValueToken, over, kAllocBucketGeneral);
        bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::CursorOverBuildItem, map));
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, and the log keeps a reference to the bus.
    CursorTestMessageTypes types;
    GUITestSAL sal;
    InputTestBus bus;
    CursorSwitcherLog log{bus};
};

TEST_F(QXCursorSwitcherTest, AModeCursorIsPushedWhileItsModeIsLiveAndDimmedBelowFullOpacity)
{
    // Kept in a variable because the test changes this same map later on, while the switcher
    // already holds it.
    ZKURefCountedPtr<IZKPropertyMap> const hand = tool("Hand", nullptr);
    QXInputModeCursorSwitcher opaque(hand, bus, 0, 100);
    // Player 2 at opacity 40. Below 100 a switcher sends two messages more than the opaque one:
    // the dimming after its push, and the return to 100 before its pop.
    QXInputModeCursorSwitcher dimmed(tool("Inactive", nullptr), bus, 2, 40);
    opaque.activate();
    opaque.deactivate();
    dimmed.activate();
    dimmed.deactivate();
    // The idle cursor is read at each activation.
    hand->setProperty(kIdleCursorToken, ZKStringToken("Glove"), kAllocBucketGeneral);
    // Activated a second time and left active, so the list ends with a push. "push Glove 0" in
    // place of "push Hand 0" shows that the name was not kept from the first activation.
    opaque.activate();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"push Hand 0", "pop 0", "push Inactive 2", "opacity 40 2",
                                                     "opacity 100 2", "pop 2", "push Glove 0"}));
}

TEST_F(QXCursorSwitcherTest, TheActiveCursorIsOnTopWhileTheButtonIsHeldAndLeavesWithTheMode)
{
    ZKAInputState state;
    QXInputModeCursorSwitcher idle(tool("Brush", "BrushActive"), bus, 1, 100);
    QXKeyHeldCursorSwitcher held(state, tool("Brush", "BrushActive"), bus, 1);
    // Command 0 is tied to the button before the first update, so the button states set below are
    // what the switcher sees as held or released.
    held.getCommandInterpreter().addCommandTrigger(0, IALButton::Wii_A);
    idle.activate();
    // The button is still up, so this update must add nothing between "push Brush 1" and "push
    // BrushActive 1".
    held.update();
    state.setButtonState(IALButton::Wii_A, true, 0);
    held.update();
    // The second update with the button still down adds no second push. The switcher acts on the
    // change, not on each frame, and a repeated push would need a repeated pop later.
    held.update();
    state.setButtonState(IALButton::Wii_A, false, 0);
    held.update();
    state.setButtonState(IALButton::Wii_A, true, 0);
    held.update();
    // The mode ends with the button down: both cursors leave, the held one first.
    held.deactivate();
    // The two last entries are both "pop 1", so the list proves their number, not whose they are.
    // The order of the two calls matters because the held cursor was pushed last and lies on top
    // of the idle one.
    idle.deactivate();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"push Brush 1", "push BrushActive 1", "pop 1",
                                                     "push BrushActive 1", "pop 1", "pop 1"}));
}

TEST_F(QXCursorSwitcherTest, AMapWithoutItsCursorKeyPushesNothingAndIsReported)
{
    // Set up before the switchers, so that it is already listening when they meet the missing
    // keys.
    UIReportCapture reports;
    ZKAInputState state;
    // The map has the other switcher's key but not this one's, so a fallback from the idle to the
    // active cursor would show as a push. The opacity of 40 shows that dimming does not depend on
    // a cursor having been pushed.
    QXInputModeCursorSwitcher idle(tool(nullptr, "BrushActive"), bus, 0, 40);
    QXKeyHeldCursorSwitcher held(state, tool("Brush", nullptr), bus, 0);
    held.getCommandInterpreter().addCommandTrigger(0, IALButton::Wii_A);
    idle.activate();
    state.setButtonState(IALButton::Wii_A, true, 0);
    held.update();
    // The button is still down here. As nothing was pushed for it, nothing may be popped either: a
    // stray pop would take away some other cursor of player 0.
    held.deactivate();
    idle.deactivate();
    // Neither a push nor a pop, but the opacity still goes down to 40 and back to 100, so the mode
    // leaves the player's cursor as it found it.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"opacity 40 0", "opacity 100 0"}));
    EXPECT_TRUE(reports.contains("has no IdleCursor"));
    EXPECT_TRUE(reports.contains("has no ActiveCursor"));
}

TEST_F(QXCursorSwitcherTest, ThePettingCursorShowsOnlyWhileTheBrushTouchesWithTheButtonHeld)
{
    ZKCursorMotionInfo motion;
    QXBrushState brush(QXBrushState::Bristled, motion);
    // The handler is given the brush itself, so the flags set in the loop below reach it at its
    // next update. The 3 is the player and ends up in each entry.
    QXCursorSwapOnBrushHandler pet(brush, ZKStringToken("Pet"), 3, bus);
    struct Frame
    {
        bool touching;
        bool held;
    };
    // Frame by frame: touching without the button does nothing, adding the button pushes, the same
    // state again does nothing, losing the touch pops although the button stays down, and touching
    // again pushes once more.
    for (Frame const frame : {Frame{true, false}, Frame{true, true}, Frame{true, true}, Frame{false, true},
                              Frame{true, true}})
    {
        brush.touching = frame.touching;
        brush.actionHeld = frame.held;
        pet.update();
    }
    pet.handleBrushRemovedFromWorld();
    // The first removal pops the cursor pushed in the last frame. The second finds none of its own
    // left and must stay silent, or it would pop a cursor it never pushed.
    pet.handleBrushRemovedFromWorld();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"push Pet 3", "pop 3", "push Pet 3", "pop 3"}));
}

TEST_F(QXCursorSwitcherTest, BuildItemsDimTheCursorInBuildModeOnlyAndModalScreensDimOtherPlayers)
{
    // Listens for player 1. Of the five messages sent around its activation, the one before, the
    // one after and the one for player 0 leave no entry: the log holds just "opacity 40 1" and
    // "opacity 100 1" from this part.
    QXBuildModeCursorOpacityListener build(bus, 1);
    overBuildItem(1, false);
    build.activate();
    overBuildItem(1, false);
    overBuildItem(0, true);
    overBuildItem(1, true);
    build.deactivate();
    overBuildItem(1, false);

    // Works for player 2, so its entries can be told from those of the build listener in the
    // shared log. It must exist before the inventory messages go out, since the bus is what tells
    // it about that screen.
    QXModalOpacityHandler modal(bus, 2, 40);
    modal.activate();
    modal.deactivate();
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::InventoryScreenActivated));
    // Three activations give only two "opacity 40 2" entries, because the one made while the
    // inventory screen is open does not dim. Its deactivation still leaves the cursor at 100.
    modal.activate();
    modal.deactivate();
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::InventoryScreenDeactivated));
    modal.activate();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"opacity 40 1", "opacity 100 1", "opacity 40 2", "opacity 100 2",
                                                     "opacity 100 2", "opacity 40 2"}));
}

// Built before the UI manager, the sender reads the empty slot and sends nothing rather than
// reaching through it; once the slot holds the UI manager, the same sender's rotation and progress
// reach the player's own clip of the "PlayerCursor" layout, on the program's services.
TEST(QXCursorStateMessageSenderTest, SendsNothingBeforeTheUIManagerExistsAndToThePlayersClipOnceItDoes)
{
    // Declared before the service layer built from its parts, so it is also destroyed after it.
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getUIManager(), nullptr);
    // The cursors shown, as the game does, load the layout's movie.
    services.getMessageHandler().dispatchMessage(ZKUMessage(ZKAMsg::InitializeGUICursors));
    services.getMessageHandler().dispatchMessage(ZKUBoolMessage(ZKUIMessageVals::Show2DCursor, true));
    services.getInputInitializer().update();
    // The cast gives null both when no layout has this name and when the layout is of another
    // kind. The assertion after it stops the test in either case, before the pointer is used.
    auto* const layout = dynamic_cast<ZKFlashMovieLayout*>(
        services.getUIManager()->getGUIManager()->findUILayoutByName(ZKStringToken("PlayerCursor")));
    ASSERT_NE(layout, nullptr);
    auto const* const movie = dynamic_cast<GFxMovieRoot const*>(layout->getMovieView());
    ASSERT_NE(movie, nullptr);
    // Reads the counters afresh at each call. They keep adding up over the life of the movie, so
    // the test compares totals, not differences.
    auto const calls = [&] {
        return std::pair{movie->GetInvokeCount("setCursorRotation"),
                         movie->GetInvokeCount("setCursorProgress")};
    };

    // A slot of the test's own, empty although the services already have a UI manager. This
    // recreates the early state while the movie is there to be watched.
    QXUIManager* slot = nullptr;
    QXCursorStateMessageSender sender(1, slot);
    sender.setCursorRotation(90.0f);
    sender.setCursorProgress(0.5f);
    // The zeros come from a movie that is loaded and counting, so they mean that nothing was sent
    // and not that there was nobody to count it.
    EXPECT_EQ(calls(), std::pair(0u, 0u));
    EXPECT_FALSE(movie->GetVisible("cursor1.progress"));

    // Only the slot changes and the sender is left alone. A sender that had copied the pointer
    // when it was built would still hold null and fail the checks below.
    slot = services.getUIManager();
    sender.setCursorRotation(90.0f);
    sender.setCursorProgress(0.5f);
    // One call each, not two: what was sent while the slot was empty is lost and is not made up
    // for later.
    EXPECT_EQ(calls(), std::pair(1u, 1u));
    EXPECT_TRUE(movie->GetVisible("cursor1.progress")) << "the ring shows the progress";
    EXPECT_FALSE(movie->GetVisible("cursor0.progress")) << "on player 1's clip alone";
}
} // namespace
