// The players' cursor stacks over a recording cursor layout: owners, pops by owner, clearing to
// the bottom, name maps per player, animations, and bad player ids, names, maps and layouts.
#include "ui/CursorTestSupport.h"
#include "ui/GUITestSupport.h"
#include "ui/UITestSupport.h"
#include "input/InputTestSupport.h"

#include "core/message/ZKUIntMessage.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/ZKUICursor.h"
#include "ui/ZKUICursorManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Wires a cursor manager to a test bus, GUI and name maps. Tests push and pop cursors by
// dispatching messages and read the effect from the command strings the layout has recorded.
class ZKUICursorTest : public ::testing::Test
{
protected:
    ZKUICursorTest()
    {
        // Player index 0 uses the Player1 file and index 1 the Player2 file. The suffix "2" turns
        // Hand into Hand2.tpl for the second player, so a recorded image tells which map supplied
        // it.
        maps.add(u"UI/Cursor/Player1CursorFilenameMap.xml", {"General", "Hand", "Brush", "Spin"});
        maps.add(u"UI/Cursor/Player2CursorFilenameMap.xml", {"General", "Hand", "Brush", "Spin"}, "2");
    }
    ZKUICursorManager& manager(int players = 2)
    {
        // A second call destroys the former manager, so references returned earlier end there.
        // Commands recorded during construction are dropped to let each test start from an empty
        // list.
        mManager.emplace(bus, gui, maps, players);
        gui.layout.commands.clear();
        return *mManager;
    }
    // A message carrying the cursor name, owner and player given (null or -99 for none).
    void send(unsigned int type, char const* name, char const* owner = nullptr, int player = -99)
    {
        // Keys that were not asked for stay absent from the map, which lets tests tell a missing
        // name or player from an empty or bad one.
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        if (name != nullptr)
            map->setProperty(kCursorNameToken, ZKStringToken(name), kAllocBucketGeneral);
        if (owner != nullptr)
            map->setProperty(kGUIDToken, ZKStringToken(owner), kAllocBucketGeneral);
        // The mark for no player is -99 because -1 is itself a bad id that a test sends.
        if (player != -99)
            map->setProperty(kPlayerIDToken, player, kAllocBucketGeneral);
        bus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }
    std::vector<std::string>& shown() { return gui.layout.commands; }

    CursorTestMessageTypes types;
    GUITestSAL sal;
    InputTestBus bus;
    CursorTestGUIManager gui;
    CursorTestMaps maps;
    // Declared last so that the manager is destroyed before the bus, GUI and maps it was built
    // from.
    std::optional<ZKUICursorManager> mManager;
};

TEST_F(ZKUICursorTest, AnOwnerPopsItsOwnMostRecentEntryAndTheTopStaysShown)
{
    manager();
    send(ZKUIMessageVals::PushCursor, "General", nullptr, 0);
    send(ZKUIMessageVals::PushCursor, "Hand", "A", 0);
    send(ZKUIMessageVals::PushCursor, "Brush", "B", 0);
    // Hand, owned by A, is taken from the middle of the stack. Brush is still on top, and it is
    // shown a second time.
    send(ZKUIMessageVals::PopCursor, nullptr, "A", 0);
    // Twice pushed, once popped: the upper entry goes.
    send(ZKUIMessageVals::PushCursor, "Hand", "B", 0);
    send(ZKUIMessageVals::PushCursor, "Spin", "B", 0);
    // B now owns Brush, Hand and Spin. Spin is the most recent, so it goes and Hand becomes the
    // top.
    send(ZKUIMessageVals::PopCursor, nullptr, "B", 0);
    // An owner with nothing on the stack only shows the top again.
    send(ZKUIMessageVals::PopCursor, nullptr, "C", 0);
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "setNewCursorImage(0,General.tpl)", "setNewCursorImage(0,Hand.tpl)",
                           "setNewCursorImage(0,Brush.tpl)", "setNewCursorImage(0,Brush.tpl)",
                           "setNewCursorImage(0,Hand.tpl)", "setNewCursorImage(0,Spin.tpl)",
                           "setNewCursorImage(0,Hand.tpl)", "setNewCursorImage(0,Hand.tpl)"}));
    EXPECT_EQ(mManager->getCursor(0)->getStack().size(), 3u) << "General, Brush and Hand";

    shown().clear();
    bus.dispatchMessage(ZKUMessage(ZKUIMessageVals::ClearCursorStacks));
    EXPECT_EQ(shown(), (std::vector<std::string>{"setNewCursorImage(0,General.tpl)"}))
        << "the bottom entry is kept and shown; player 1's empty stack shows nothing";
    EXPECT_EQ(mManager->getCursor(0)->getStack().size(), 1u);
}

TEST_F(ZKUICursorTest, WithoutAPlayerEachPlayersOwnMapNamesTheImageAndBadPlayerIdsAreIgnored)
{
    manager();
    send(ZKUIMessageVals::PushCursor, "Hand");
    // With two players, -1 lies below the range and 2 is the first id past it; none of these may
    // add a command.
    for (int const player : {-1, 2, 4, 1000})
        send(ZKUIMessageVals::PushCursor, "Brush", nullptr, player);
    // A push without a cursor name is dropped too, even for a valid player.
    send(ZKUIMessageVals::PushCursor, nullptr, nullptr, 0);
    EXPECT_EQ(shown(), (std::vector<std::string>{"setNewCursorImage(0,Hand.tpl)", "setNewCursorImage(1,Hand2.tpl)"}));
}

TEST_F(ZKUICursorTest, AnAnimationShowsItsImageUntilThisPlayersAnimationEnds)
{
    manager();
    send(ZKUIMessageVals::PushCursor, "Hand", nullptr, 1);
    send(ZKUIMessageVals::PlayCursorAnimation, "Spin", nullptr, 1);
    // The integer is the player whose animation ended. For player 0 it changes nothing here; for
    // player 1 it brings back Hand, the top of a stack that the animation did not alter.
    bus.dispatchMessage(ZKUIntMessage(ZKUIMessageVals::AnimatedCursorFinishedAnimation, 0));
    bus.dispatchMessage(ZKUIntMessage(ZKUIMessageVals::AnimatedCursorFinishedAnimation, 1));
    EXPECT_EQ(shown(), (std::vector<std::string>{"setNewCursorImage(1,Hand2.tpl)", "setNewCursorImage(1,Spin2.tpl)",
                                                 "setNewCursorImage(1,Hand2.tpl)"}));
}

TEST_F(ZKUICursorTest, AMissingNameMapOrLayoutIsReportedOnceAndNothingBreaks)
{
    // Capturing starts before the manager is built, because the name maps are loaded during
    // construction and a failure is reported there.
    UIReportCapture reports;
    manager(3);
    EXPECT_TRUE(reports.contains("UI/Cursor/Player3CursorFilenameMap.xml does not load"));
    send(ZKUIMessageVals::PushCursor, "Missing", nullptr, 0);
    send(ZKUIMessageVals::PushCursor, "Missing", nullptr, 0);
    send(ZKUIMessageVals::PushCursor, "Hand", nullptr, 2);
    // An unknown name still sends a command, with an empty image name. The third player, whose map
    // did not load, gets the same treatment.
    EXPECT_EQ(shown(), (std::vector<std::string>{"setNewCursorImage(0,)", "setNewCursorImage(0,)",
                                                 "setNewCursorImage(2,)"}));
    // Counts matching lines rather than testing for presence, since Missing was pushed twice and
    // may be reported once only.
    auto const count = [&](char const* text)
    { return std::count_if(reports.lines().begin(), reports.lines().end(),
                           [&](std::string const& line) { return line.find(text) != std::string::npos; }); };
    EXPECT_EQ(count("The cursor Missing is not in UI/Cursor/Player1CursorFilenameMap.xml"), 1);
    EXPECT_EQ(count("The cursor Hand is not in UI/Cursor/Player3CursorFilenameMap.xml"), 1);

    gui.present = false;
    // This replaces the three-player manager by one that finds no layout. Its stack still takes
    // the push, so the state stays right while nothing is drawn.
    ZKUICursorManager& blind = manager();
    EXPECT_TRUE(reports.contains("The cursor layout PlayerCursor is not known"));
    send(ZKUIMessageVals::PushCursor, "Hand", nullptr, 0);
    EXPECT_EQ(blind.getCursor(0)->getStack().size(), 1u);
    EXPECT_TRUE(shown().empty());
}
} // namespace
