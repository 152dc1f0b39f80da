// The tool well and the exclusive input mode turn the game's requests into SetInputMode, and the exit
// button answers in exhibits and challenges only.
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUKeyToMessageMap.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/IIALInputState.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/setting/IQXSettingManager.h"
#include "game/tools/QXCursorToolWellSwitcher.h"
#include "game/tools/QXExclusiveInputModeChangeListener.h"
#include "game/tools/QXExitButtonHotkeyHandlerFactory.h"
#include "input/InputTestSupport.h"
#include "input/ZKAInputMgr.h"
#include "input/ZKAInputModeChangeListener.h"
#include "input/ZKAInputStateFactory.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
// Names what the tool well and the exit button send: "SetInputMode 0:5", "PlayUISound name", or the
// type's number.
class ToolModeBus : public InputTestBus
{
public:
    // An entry starts as the type's number and is replaced when the message is a mode change or a
    // sound. In a mode change, -1 stands for a player or mode that the map does not give.
    void dispatchMessage(ZKUMessage const& message) override
    {
        std::string entry = std::to_string(message.getTypeId());
        if (message.getTypeId() == ZKAMsg::SetInputMode)
        {
            // Unchecked, so a SetInputMode message sent on this bus has to carry a map.
            auto const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
            entry = "SetInputMode " + std::to_string(map->getInt(kPlayerIDToken, -1)) + ":" +
                    std::to_string(map->getInt(kInputModeToken, -1));
        }
        else if (auto const* sound = dynamic_cast<ZKUStringTokenMessage const*>(&message))
            entry = std::string("PlayUISound ") + sound->getValue().getStr().c_str();
        sent.push_back(entry);
        // The entry is written before the message is passed on. A request therefore stands in the
        // list ahead of the messages its listeners send in answer, as in "74" followed by
        // "SetInputMode 0:12".
        InputTestBus::dispatchMessage(message);
    }
    std::vector<std::string> sent;
};

class QXToolModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The numbers must all differ, as the listeners and the log tell messages apart by them.
        // They must also be set before a test makes its listeners.
        ZKAMsg::SetInputMode = 70;
        ZKAMsg::SwapInputModes = 71;
        ZKAMsg::SetExclusiveInputMode = 72;
        ZKUMsg::PlayUISound = 73;
        QXMessageTypes::ToolWellCursorClicked = 74;
        ZKAMsg::StartChallengeTask = 80;
        ZKAMsg::ChallengeTimeOut = 81;
        ZKAMsg::QuitChallengeTask = 82;
        ZKAMsg::ChallengeComplete = 83;
        QXMessageTypes::LoadSetting = 84;
        ZKAMsg::SettingActivated = 85;
        QXMessageTypes::EnableExitButton = 86;
        QXMessageTypes::ExitButtonSoftKeyPressed = 87;
        QXMessageTypes::ToggleQuitChallengeScreen = 88;
        QXMessageTypes::ActivateExhibitPauseScreen = 89;
        // Four players, each with a mode manager of its own that starts in ZKIM_GENERAL, which
        // shows as 2 in the lists of modes.
        for (int player = 0; player < 4; ++player)
        {
            owned.push_back(std::make_unique<ZKAInputModeMgr>(inputMgr));
            // The raw pointer stays good while owned grows, since growing moves the unique_ptr and
            // not the manager it points to.
            managers.push_back(owned.back().get());
            managers.back()->activateMode(ZKIM_GENERAL);
        }
        modeListener.emplace(bus, managers);
    }

    // The index in the result is the player's number.
    std::vector<int> modes() const
    {
        std::vector<int> result;
        for (ZKAInputModeMgr* manager : managers)
            result.push_back(manager->getCurrentMode());
        return result;
    }

    // Builds a request and sends it over the bus. The optional arguments leave their property out
    // of the map altogether when not given, which is how the tests make requests that name no
    // players or no tool.
    void send(unsigned int type, std::vector<std::pair<ZKPropertyKey, int>> const& values,
              std::optional<std::vector<int>> const& players = std::nullopt,
              std::optional<char const*> tool = std::nullopt)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        for (auto const& [key, value] : values)
            map->setProperty(key, value, kAllocBucketGeneral);
        if (players)
            map->setProperty(kPlayerIDListToken, ZKPropertyIntList(players->begin(), players->end()),
                             kAllocBucketGeneral);
        if (tool)
            map->setProperty(kToolIDToken, ZKIdentifier(ZKStringToken(*tool)), kAllocBucketGeneral);
        bus.dispatchMessage(ZKPropertyMapMessage(type, map));
    }

    // Declared first and so destroyed last, after the mode listener that was built on it.
    ToolModeBus bus;
    ZKAInputMgr inputMgr;
    std::vector<std::unique_ptr<ZKAInputModeMgr>> owned;
    ZKAInputModeMgrList managers;
    // Made once the message types have their numbers.
    std::optional<ZKAInputModeChangeListener> modeListener;
};

TEST_F(QXToolModeTest, AToolWellClickSwitchesTheClickingPlayerAndPlaysTheToolsSound)
{
    QXCursorToolWellSwitcher switcher(bus);
    struct Case
    {
        char const* tool;
        int player;
        std::vector<int> modes;
        char const* sound;
    };
    // The modes carry over from case to case. Player 0 goes to 12 and then 24, and keeps 24 while
    // players 2 and 3 switch to 5 and 30. Each row therefore also shows that a click leaves the
    // other players alone.
    for (Case const& c : {Case{"Shovel", 0, {12, 2, 2, 2}, "Play_Tool_UI_SelectBuildTool"},
                          Case{"Delete", 0, {24, 2, 2, 2}, "Play_Tool_UI_SelectTool"},
                          Case{"Brush", 2, {24, 2, 5, 2}, "Play_Tool_UI_SelectTool"},
                          Case{"Smoke_Canister", 3, {24, 2, 5, 30}, "Play_Tool_UI_SelectTool"}})
    {
        bus.sent.clear();
        send(QXMessageTypes::ToolWellCursorClicked, {{kPlayerIDToken, c.player}}, std::nullopt, c.tool);
        EXPECT_EQ(modes(), c.modes) << c.tool;
        // The click itself, the mode change and the sound, in that order.
        ASSERT_EQ(bus.sent.size(), 3u) << c.tool;
        EXPECT_EQ(bus.sent[1],
                  "SetInputMode " + std::to_string(c.player) + ":" + std::to_string(c.modes[c.player]));
        EXPECT_EQ(bus.sent[2], std::string("PlayUISound ") + c.sound);
    }

    // A tool without a mode, or a click without a player, switches nobody and plays nothing.
    bus.sent.clear();
    send(QXMessageTypes::ToolWellCursorClicked, {{kPlayerIDToken, 1}}, std::nullopt, "Spoon");
    send(QXMessageTypes::ToolWellCursorClicked, {}, std::nullopt, "Brush");
    // Only the two clicks are in the list. A request that cannot be carried out must not play its
    // sound either, or the player would hear a choice that was not made.
    EXPECT_EQ(bus.sent, (std::vector<std::string>{"74", "74"}));
    EXPECT_EQ(modes(), (std::vector<int>{24, 2, 5, 30}));
}

TEST_F(QXToolModeTest, AnExclusiveModeSwitchesTheNamedPlayersFirstAndTheOthersOff)
{
    RecordingReportWriter report;
    // With 4 players the valid ids are 0 to 3, which is why id 9 in the second case has no effect.
    QXExclusiveInputModeChangeListener exclusive(bus, 4, report);
    struct Case
    {
        char const* name;
        std::vector<std::pair<ZKPropertyKey, int>> values;
        std::optional<std::vector<int>> players;
        std::vector<int> modes;
        std::vector<std::string> sent;
    };
    // Mode 1 is the one the other players are put in. The -1 in the entries means that the message
    // gives no single player id. With nobody named, both messages still go out but the modes stay
    // as the case before left them: player 0 remains in 2 and does not go to 6.
    std::vector<Case> const cases = {
        {"one player",
         {{kInputModeToken, ZKIM_TOUCH}, {kPlayerIDToken, 0}},
         std::nullopt,
         {13, 1, 1, 1},
         {"72", "SetInputMode -1:13", "SetInputMode -1:1"}},
        {"a list, id 9 ignored",
         {{kInputModeToken, ZKIM_GENERAL}},
         std::vector<int>{0, 9},
         {2, 1, 1, 1},
         {"72", "SetInputMode -1:2", "SetInputMode -1:1"}},
        {"nobody named",
         {{kInputModeToken, ZKIM_HOSE}},
         std::nullopt,
         {2, 1, 1, 1},
         {"72", "SetInputMode -1:6", "SetInputMode -1:1"}},
        {"no mode", {{kPlayerIDToken, 2}}, std::nullopt, {2, 1, 1, 1}, {"72"}},
    };
    for (Case const& c : cases)
    {
        bus.sent.clear();
        send(ZKAMsg::SetExclusiveInputMode, c.values, c.players);
        EXPECT_EQ(modes(), c.modes) << c.name;
        EXPECT_EQ(bus.sent, c.sent) << c.name;
    }
    // Checked after the loop, so it also shows that none of the other cases, not even the one that
    // names nobody, writes a line.
    EXPECT_EQ(report.lines,
              (std::vector<std::string>{"SetExclusiveInputMode without an InputMode is ignored."}));
}

class ToolModeSettingManager : public IQXSettingManager
{
public:
    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
    ZKRLightRig* getLightRig() const override { return nullptr; }
    ZKIdentifier getBackdropName() const override { return {}; }
    int getSettingType() const override { return type; }
    // Set by the test to say what kind of setting is active: 1 for an exhibit, 0 for something
    // else. The other answers are empty, so the exit button has nothing but this to go by.
    int type = 0;
};

TEST_F(QXToolModeTest, TheExitButtonAnswersInAnActiveExhibitOnly)
{
    ToolModeSettingManager settings;
    ZKUKeyToMessageMap exhibitMap;
    ZKUKeyToMessageMap challengeMap;
    // Both maps use the same button with different messages, so 90 or 91 in the log tells which
    // map answered.
    exhibitMap.addButtonMapping(static_cast<unsigned int>(IALButton::Wii_Minus), new ZKUMessage(90));
    challengeMap.addButtonMapping(static_cast<unsigned int>(IALButton::Wii_Minus), new ZKUMessage(91));
    std::unique_ptr<IIALInputState> const state(ZKAInputStateFactory().createInputState());
    // The factory is a temporary and is gone after this statement, while the handler lives on with
    // the maps, settings, bus and state. These are declared before it and so outlive it.
    std::unique_ptr<IZKAInputHandler> const exit(
        QXExitButtonHotkeyHandlerFactory(challengeMap, settings).create(exhibitMap, bus, *state));
    // Tries both ways to leave: the minus button and then the soft key. The button is released and
    // the state updated each time, so that the next call is a new press. The soft key's own
    // message, 87, is logged in any case, so a lone "87" means that neither way was answered.
    auto const press = [&]
    {
        bus.sent.clear();
        state->setButtonState(IALButton::Wii_Minus, true, 0);
        exit->update();
        state->setButtonState(IALButton::Wii_Minus, false, 0);
        state->update(0.0f);
        bus.dispatchMessage(ZKUMessage(QXMessageTypes::ExitButtonSoftKeyPressed));
        return bus.sent;
    };
    auto const plain = [&](unsigned int type) { bus.dispatchMessage(ZKUMessage(type)); };
    // 90 or 91 answers the button and comes from a map. 89 or 88 answers the soft key and opens
    // the pause screen or toggles the quit-challenge screen.
    auto const exhibitAnswer = std::vector<std::string>{"90", "87", "89"};
    auto const challengeAnswer = std::vector<std::string>{"91", "87", "88"};

    EXPECT_EQ(press(), (std::vector<std::string>{"87"})) << "off until a setting is active";
    // Set before the activation is sent, so that the exhibit is in place when the handler hears of
    // it.
    settings.type = 1;
    plain(ZKAMsg::SettingActivated);
    EXPECT_EQ(press(), exhibitAnswer);
    plain(QXMessageTypes::LoadSetting);
    EXPECT_EQ(press(), (std::vector<std::string>{"87"})) << "off while a setting loads";
    plain(ZKAMsg::SettingActivated);
    bus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::EnableExitButton, false));
    EXPECT_EQ(press(), (std::vector<std::string>{"87"})) << "switched off by data";
    plain(ZKAMsg::SettingActivated);
    EXPECT_EQ(press(), exhibitAnswer) << "an exhibit's activation switches it on again";

    // During a challenge each press toggles the quit-challenge screen; the flag outlives setting
    // changes.
    plain(ZKAMsg::StartChallengeTask);
    EXPECT_EQ(press(), challengeAnswer);
    // Pressing again gives the same answer, so the first press does not end the challenge state.
    EXPECT_EQ(press(), challengeAnswer);
    plain(QXMessageTypes::LoadSetting);
    plain(ZKAMsg::SettingActivated);
    EXPECT_EQ(press(), challengeAnswer);
    plain(ZKAMsg::ChallengeComplete);
    // The end of the challenge is enough to bring back the exhibit's answer; no new activation is
    // needed.
    EXPECT_EQ(press(), exhibitAnswer);

    // A setting that is no exhibit never lets it answer.
    settings.type = 0;
    // The button was answering just before, so this also shows that activating such a setting
    // switches it off.
    plain(ZKAMsg::SettingActivated);
    EXPECT_EQ(press(), (std::vector<std::string>{"87"}));
}
} // namespace
