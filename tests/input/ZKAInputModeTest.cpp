// Input modes: switching a player's handler set, the mode messages, the modal state, snapshots,
// and the activators that announce a mode.
#include "InputTestSupport.h"
#include "core/message/ZKAMsg.h"
#include "core/platform/IIALInputState.h"
#include "core/string/ZKIdentifier.h"
#include "input/ZKAInputMgr.h"
#include "input/ZKAInputModeChangeListener.h"
#include "input/ZKAInputModeMgr.h"
#include "input/ZKAInputStateFactory.h"
#include "input/ZKAInteractionModeSettingActivator.h"
#include "input/ZKAMessageInputActivator.h"
#include "input/ZKASetInputModeOnButtonReleaseHandler.h"
#include "input/ZKButtonHeldInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"
#include "input/ZKInputModeActivatorList.h"
#include "input/ZKInputModesSnapshot.h"
#include "input/ZKPropertySwitcherInputActivator.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Four players' mode managers on one input manager, with the mode listeners on a recording bus.
class ZKAInputModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These ids are variables, and the bus matches on the number given at subscription, so
        // they are set before a test builds its listeners. The values differ from each other
        // because the bus log shows just the number, such as "70" for SetInputMode.
        ZKAMsg::SetInputMode = 70;
        ZKAMsg::SwapInputModes = 71;
        ZKAMsg::SaveInputModes = 72;
        ZKAMsg::RestoreInputModes = 73;
        ZKAMsg::SetInteractionMode = 74;
        ZKUIMessageVals::ActivateModalUI = 75;
        ZKUIMessageVals::DeactivateModalUI = 76;
        for (int player = 0; player < 4; ++player)
        {
            // All four managers feed the same input manager, so its count of active handlers
            // covers the players together.
            owned.push_back(std::make_unique<ZKAInputModeMgr>(inputMgr));
            managers.push_back(owned.back().get());
        }
    }

    // One entry per player, in player order, with -1 for a player that has no mode. It reads the
    // default sub-mode, so a change to another sub-mode does not show here.
    std::vector<int> modes() const
    {
        std::vector<int> result;
        for (ZKAInputModeMgr* manager : managers)
            result.push_back(manager->getCurrentMode());
        return result;
    }

    // Sends a property-map message built from int keys and an optional player list.
    void send(unsigned int type, std::vector<std::pair<ZKPropertyKey, int>> const& values,
              std::optional<std::vector<int>> const& players = std::nullopt)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        for (auto const& [key, value] : values)
            map->setProperty(key, value, kAllocBucketGeneral);
        // Without a player list the key is left out of the map, not set to an empty list.
        if (players)
            map->setProperty(kPlayerIDListToken, ZKPropertyIntList(players->begin(), players->end()),
                             kAllocBucketGeneral);
        // The bus delivers before it returns, so a test can check the modes on its next line.
        bus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }
    void sendPlain(unsigned int type) { bus.dispatchMessage(ZKUMessage(type)); }

    InputTestBus bus;
    // Destroying it deactivates the handlers still live. Handlers local to a test die earlier than
    // this member, so a test has to end with its own handlers out of the live list.
    ZKAInputMgr inputMgr;
    // Owns the managers, while the list below holds plain pointers to them. Declared after
    // inputMgr so that the managers are destroyed before the input manager they were given.
    std::vector<std::unique_ptr<ZKAInputModeMgr>> owned;
    ZKAInputModeMgrList managers;
};

TEST_F(ZKAInputModeTest, ASwitchLeavesSharedHandlersUntouchedAndQueuesTheNewOnes)
{
    CallLog log;
    LoggingHandler shared("shared", log), groomOnly("groom", log), generalOnly("general", log),
        late("late", log);
    ZKAInputModeMgr& manager = *managers[0];
    manager.addModeHandler(ZKIM_GENERAL, &shared);
    manager.addModeHandler(ZKIM_GENERAL, &generalOnly);
    // A null handler is skipped and leaves no trace in the log.
    manager.addModeHandler(ZKIM_GENERAL, nullptr);
    manager.addModeHandler(ZKIM_GROOM, &groomOnly);
    manager.addModeHandler(ZKIM_GROOM, &shared);
    EXPECT_EQ(manager.getCurrentMode(), -1);
    EXPECT_EQ(manager.getCurrentMode(3), -1) << "asking creates no sub-mode";
    EXPECT_EQ(manager.getConstSubModeMgr(3), nullptr);

    // Entering a mode just queues its handlers. They are activated by the input manager's next
    // update, in the order they were registered.
    manager.activateMode(ZKIM_GENERAL);
    inputMgr.update();
    EXPECT_EQ(log, (CallLog{"shared.activate", "general.activate"}));
    log.clear();

    manager.activateMode(ZKIM_GROOM);
    EXPECT_EQ(log, (CallLog{"general.deactivate"})) << "the old mode's own handlers go at once";
    inputMgr.update();
    // shared belongs to both modes, so it stays live and gets a normal update. groom was waiting,
    // so it is activated at the end of that same update and has its first update in the next one.
    EXPECT_EQ(log, (CallLog{"general.deactivate", "shared.update", "groom.activate"}));
    log.clear();

    // A handler registered into the current mode goes live at the next update; entering the current
    // mode again changes nothing.
    manager.addModeHandler(ZKIM_GROOM, &late);
    manager.activateMode(ZKIM_GROOM);
    inputMgr.update();
    EXPECT_EQ(log, (CallLog{"shared.update", "groom.update", "late.activate"}));
    log.clear();

    // A mode nothing was registered into is a valid, empty mode.
    manager.activateMode(ZKIM_DEBUGCAM);
    inputMgr.update();
    EXPECT_EQ(inputMgr.getNumActiveHandlers(), 0u);
    // The handlers leave in the order they were registered into the groom mode, which puts shared
    // between groom and late.
    EXPECT_EQ(log, (CallLog{"groom.deactivate", "shared.deactivate", "late.deactivate"}));
}

TEST_F(ZKAInputModeTest, SetInputModeReachesThePlayersItNamesAndNoOthers)
{
    ZKAInputModeChangeListener listener(bus, managers);
    struct Case
    {
        char const* name;
        std::vector<std::pair<ZKPropertyKey, int>> values;
        std::optional<std::vector<int>> players;
        std::vector<int> expected;
    };
    // The cases run in sequence on the same managers, so each expected row builds on the one
    // before: all players at 2, then player 2 to 5, then player 1 to 6. Reordering or dropping a
    // case changes the rows that follow. Of the listed ids 1, 7 and -1, just 1 names a player.
    std::vector<Case> const cases = {
        {"every player", {{kInputModeToken, ZKIM_GENERAL}}, std::nullopt, {2, 2, 2, 2}},
        {"one player", {{kInputModeToken, ZKIM_GROOM}, {kPlayerIDToken, 2}}, std::nullopt, {2, 2, 5, 2}},
        {"a list, bad ids skipped", {{kInputModeToken, ZKIM_HOSE}}, std::vector<int>{1, 7, -1}, {2, 6, 5, 2}},
        {"an id outside the players",
         {{kInputModeToken, ZKIM_BUILD}, {kPlayerIDToken, 9}},
         std::nullopt,
         {2, 6, 5, 2}},
        {"a negative id", {{kInputModeToken, ZKIM_BUILD}, {kPlayerIDToken, -1}}, std::nullopt, {2, 6, 5, 2}},
        {"no mode: inactive whatever the player", {{kPlayerIDToken, 0}}, std::nullopt, {1, 1, 1, 1}},
        {"another sub-mode", {{kInputModeToken, ZKIM_PHOTO}, {kSubModeToken, 1}}, std::nullopt, {1, 1, 1, 1}},
    };
    for (Case const& c : cases)
    {
        send(ZKAMsg::SetInputMode, c.values, c.players);
        EXPECT_EQ(modes(), c.expected) << c.name;
    }
    // The last case set sub-mode 1, which modes() does not read, so it is checked here directly.
    EXPECT_EQ(managers[3]->getCurrentMode(1), ZKIM_PHOTO);

    // A swap moves the players in the previous mode only; without PreviousInputMode nothing moves.
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_BUILD}, {kPlayerIDToken, 1}});
    // Player 1 is in build, 12, and stays there because the message does not say which mode to
    // swap from.
    send(ZKAMsg::SwapInputModes, {{kInputModeToken, ZKIM_DELETE}});
    EXPECT_EQ(modes(), (std::vector<int>{1, 12, 1, 1}));
    // Player 1 alone is in build, so it alone goes from 12 to 24; the others stay at 1.
    send(ZKAMsg::SwapInputModes, {{kPreviousInputModeToken, ZKIM_BUILD}, {kInputModeToken, ZKIM_DELETE}});
    EXPECT_EQ(modes(), (std::vector<int>{1, 24, 1, 1}));
}

TEST_F(ZKAInputModeTest, ModalLayoutsSaveTheModesOnceAndRestoreThemWhenTheLastCloses)
{
    ZKAInputModeChangeListener listener(bus, managers);
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_GENERAL}});
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_BUILD}, {kPlayerIDToken, 1}});
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_HOSE}, {kPlayerIDToken, 3}});

    // The first opening saves 2, 12, 2, 6 and makes every player modal, mode 0. The second just
    // raises the count to 2; saving again would replace the saved modes with 0.
    sendPlain(ZKUIMessageVals::ActivateModalUI);
    sendPlain(ZKUIMessageVals::ActivateModalUI);
    EXPECT_EQ(modes(), (std::vector<int>{0, 0, 0, 0}));
    // While modal: player 0 picks the brush, player 1 is swapped from build to delete.
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_GROOM}, {kPlayerIDToken, 0}});
    // No player is live in build now, so the swap has to act on the saved modes: player 1's saved
    // 12 becomes 24 and shows once the last layout closes.
    send(ZKAMsg::SwapInputModes, {{kPreviousInputModeToken, ZKIM_BUILD}, {kInputModeToken, ZKIM_DELETE}});
    // Asking for the modal mode itself forgets nothing.
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_MODAL}, {kPlayerIDToken, 3}});
    sendPlain(ZKUIMessageVals::DeactivateModalUI);
    // One layout is still up: player 0 goes back under it with its brush saved, and the others keep
    // the modes saved when the first layout opened.
    EXPECT_EQ(modes(), (std::vector<int>{0, 0, 0, 0}));
    sendPlain(ZKUIMessageVals::DeactivateModalUI);
    // Player 0 gets the 5 it picked while modal and player 1 the swapped 24. Players 2 and 3
    // return to the 2 and 6 they had before the first opening.
    EXPECT_EQ(modes(), (std::vector<int>{5, 24, 2, 6}));
    EXPECT_EQ(listener.getModalUIHandler().getModalCount(), 0);

    // A stray close keeps the count at zero, so the next layout still makes everyone modal.
    sendPlain(ZKUIMessageVals::DeactivateModalUI);
    EXPECT_EQ(listener.getModalUIHandler().getModalCount(), 0);
    sendPlain(ZKUIMessageVals::ActivateModalUI);
    EXPECT_EQ(modes(), (std::vector<int>{0, 0, 0, 0}));
    sendPlain(ZKUIMessageVals::DeactivateModalUI);
    // Opening and closing once more brings back the same modes, so the stray close did not disturb
    // them.
    EXPECT_EQ(modes(), (std::vector<int>{5, 24, 2, 6}));
}

TEST_F(ZKAInputModeTest, PlayersWithoutAModeReturnToNoneWhenEachModalLayoutCloses)
{
    ZKAInputModeChangeListener listener(bus, managers);
    CallLog log;
    std::vector<std::unique_ptr<LoggingHandler>> modalHandlers;
    for (int player = 0; player < 4; ++player)
    {
        modalHandlers.push_back(std::make_unique<LoggingHandler>("modal" + std::to_string(player), log));
        // One modal handler per player makes the active count 4 when everyone is modal.
        managers[player]->addModeHandler(ZKIM_MODAL, modalHandlers.back().get());
    }
    // Only player 2 has a mode when the first layout opens; a later player 0 mode set while modal
    // is kept, as any explicit change is.
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_GENERAL}, {kPlayerIDToken, 2}});
    inputMgr.update();
    // Two rounds, because a player without a mode must come back as -1 each time and not keep 0
    // from the round before.
    for (int round = 0; round < 2; ++round)
    {
        sendPlain(ZKUIMessageVals::ActivateModalUI);
        inputMgr.update();
        EXPECT_EQ(modes(), (std::vector<int>{0, 0, 0, 0})) << "round " << round;
        EXPECT_EQ(inputMgr.getNumActiveHandlers(), 4u) << "round " << round;
        sendPlain(ZKUIMessageVals::DeactivateModalUI);
        inputMgr.update();
        EXPECT_EQ(modes(), (std::vector<int>{-1, -1, 2, -1})) << "round " << round;
        // No handler was registered for the general mode here, so player 2's return to it adds
        // nothing to the count.
        EXPECT_EQ(inputMgr.getNumActiveHandlers(), 0u) << "round " << round;
    }
    sendPlain(ZKUIMessageVals::ActivateModalUI);
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_GROOM}, {kPlayerIDToken, 0}});
    // The second layout opens while player 0 is in groom, 5, under the first. That explicit choice
    // survives both closings, while players 1 and 3 go back to having no mode.
    sendPlain(ZKUIMessageVals::ActivateModalUI);
    sendPlain(ZKUIMessageVals::DeactivateModalUI);
    sendPlain(ZKUIMessageVals::DeactivateModalUI);
    EXPECT_EQ(modes(), (std::vector<int>{5, -1, 2, -1}));
}

TEST_F(ZKAInputModeTest, ASnapshotRestoresOnce)
{
    ZKAInputModeChangeListener listener(bus, managers);
    ZKInputModesSnapshot snapshot(bus, managers);
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_GENERAL}});
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_GROOM}, {kPlayerIDToken, 2}});
    // Saves 2, 2, 5, 2. The first restore uses this up, so a further restore needs a new save
    // before it.
    sendPlain(ZKAMsg::SaveInputModes);
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_TOUCH}});
    sendPlain(ZKAMsg::RestoreInputModes);
    EXPECT_EQ(modes(), (std::vector<int>{2, 2, 5, 2}));
    send(ZKAMsg::SetInputMode, {{kInputModeToken, ZKIM_TOUCH}});
    sendPlain(ZKAMsg::RestoreInputModes);
    EXPECT_EQ(modes(), (std::vector<int>{13, 13, 13, 13})) << "a second restore does nothing";
}

TEST_F(ZKAInputModeTest, TheActivatorListActivatesInTheReverseOrderOfDeactivation)
{
    CallLog log;
    std::unique_ptr<IIALInputState> const state(ZKAInputStateFactory().createInputState());
    ZKInputCommandInterpreter commands;
    LoggingHandler shared("shared", log);
    // Declared after log, so the list and the handlers it holds are gone before the log they refer
    // to.
    ZKInputModeActivatorList list(new ZKButtonHeldInputHandler(*state, commands, 0, 1));
    list.addModeHandler(new LoggingHandler("ownA", log), true);
    list.addModeHandler(new LoggingHandler("ownB", log), true);
    // The handlers made with new are passed with true and this one with false: it lives on the
    // stack and must not be deleted by the list.
    list.addModeHandler(&shared, false);
    // A null entry is skipped in both directions.
    list.addModeHandler(nullptr, true);
    list.activate();
    list.deactivate();
    // Added as ownA, ownB, shared: activation runs from the last to the first, and deactivation
    // from the first to the last.
    EXPECT_EQ(log, (CallLog{"shared.activate", "ownB.activate", "ownA.activate", "ownA.deactivate",
                            "ownB.deactivate", "shared.deactivate"}));
}

TEST_F(ZKAInputModeTest, ActivatorsAnnounceTheirModeAndTheSwitcherRestoresTheBuiltValue)
{
    ZKAMessageInputActivator messages(bus, 90, 91);
    ZKAInteractionModeSettingActivator interaction(bus, ZKIdentifier(ZKStringToken("toolready")),
                                                   ZKIdentifier(ZKStringToken("general")), 2);
    // Declared before the recorder, which keeps a reference to it.
    std::vector<std::string> interactionModes;
    // Notes each interaction mode message as "player:mode", since the bus log holds just the type
    // number for these messages.
    struct Recorder : ZKUListener
    {
        Recorder(IZKUMessageHandler& bus, std::vector<std::string>& out) : ZKUListener(bus), seen(out)
        {
            bus.subscribeToMessage(ZKAMsg::SetInteractionMode, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            // The cast is unchecked. It holds because the recorder subscribes to
            // SetInteractionMode alone, which is sent here with a property map.
            auto const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
            seen.push_back(
                std::to_string(map->getInt(kPlayerIDToken)) + ":" +
                map->getPropertyConst<ZKIdentifier>(kInteractionModeToken).getToken().getStr().c_str());
        }
        std::vector<std::string>& seen;
    } recorder(bus, interactionModes);
    messages.activate();
    interaction.activate();
    interaction.deactivate();
    messages.deactivate();
    EXPECT_EQ(interactionModes, (std::vector<std::string>{"2:toolready", "2:general"}));
    // The calls are nested, so 90 and 91 enclose the two interaction mode messages, both of type
    // 74.
    EXPECT_EQ(bus.log, (std::vector<std::string>{"90", "74", "74", "91"}));

    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    map->setProperty(kSubModeToken, 14, kAllocBucketGeneral);
    ZKPropertySwitcherInputActivator switcher(
        map, kSubModeToken, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, 30));
    // Changed between building and activating, so that the two candidates for restoring differ: 14
    // was held when the switcher was built, 15 when it was activated.
    map->setProperty(kSubModeToken, 15, kAllocBucketGeneral);
    switcher.activate();
    EXPECT_EQ(map->getInt(kSubModeToken), 30);
    switcher.deactivate();
    EXPECT_EQ(map->getInt(kSubModeToken), 14) << "the value held when it was built";

    // The map holds just the sub-mode key at this point, so this switcher is built for a key that
    // has no value.
    ZKPropertySwitcherInputActivator absent(
        map, kPlayerIDToken, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, 3));
    absent.activate();
    absent.deactivate();
    EXPECT_EQ(map->size(), 1u) << "a key missing when it was built is never added";
}

TEST_F(ZKAInputModeTest, ReleasingTheButtonReturnsThePlayerToTheMode)
{
    // The release handler just sends a message; this listener turns it into the mode change.
    ZKAInputModeChangeListener listener(bus, managers);
    std::unique_ptr<IIALInputState> const state(ZKAInputStateFactory().createInputState());
    ZKASetInputModeOnButtonReleaseHandler release(bus, *state, IALButton::Wii_A, ZKIM_GENERAL, 1);
    managers[1]->addModeHandler(ZKIM_ROLLOVER, &release);
    managers[1]->activateMode(ZKIM_ROLLOVER);
    state->setButtonState(IALButton::Wii_A, true, 0);
    // The first update activates the handler and the second runs it with the button held, which
    // must not change the mode.
    inputMgr.update();
    inputMgr.update();
    EXPECT_EQ(managers[1]->getCurrentMode(), ZKIM_ROLLOVER) << "held";
    state->setButtonState(IALButton::Wii_A, false, 0);
    // The whole switch happens inside the handler's own update: it dispatches SetInputMode, the
    // listener changes player 1's mode, and leaving rollover removes the handler while the input
    // manager is still walking its list.
    inputMgr.update();
    EXPECT_EQ(modes(), (std::vector<int>{-1, 2, -1, -1}));
    inputMgr.update();
    // The button is still up in the second update, so a handler left in the live list could have
    // sent the message again.
    EXPECT_EQ(std::ranges::count(bus.log, "70"), 1) << "the switch removed it";
}
} // namespace
