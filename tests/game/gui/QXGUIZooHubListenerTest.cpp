// The zoo hub: the family list on the first and later visits, the reward flow, the name change and
// the ways on.
#include "game/gui/screens/QXGUIZooHubListener.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "game/animal/AnimalTestSupport.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/setting/IQXSaveGameManager.h"
#include "game/setting/QXZooData.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// The tests drive the hub's listener with messages, as the movie's buttons would, and check the
// commands sent to the layout, the state of the flow and the messages that follow. Opening the hub
// in its first state offers the families free, in its later state at a price. This save manager
// stands in for the real one and only counts, so a test can tell whether leaving the hub saved.
class CountingSaves : public IQXSaveGameManager
{
public:
    bool wouldNextSaveBeOneMegabyte(eSaveType) const override { return false; }
    // The save type and the map are dropped; only the number of calls matters to the tests.
    void saveAndPrepareForNextSetting(eSaveType, ZKURefCountedConstPtr<IZKPropertyMap>) override { ++saves; }
    int saves = 0;
};

// Two families, "Tapirs" and "Koala", each costing 4 tokens, with group, unlock-me and reward texts.
class QXGUIZooHubListenerTest : public AnimalDataTest
{
protected:
    // The order counts: message types and animal data come first, and the listener is built last,
    // when the services it is given are ready.
    QXGUIZooHubListenerTest()
    {
        // Fills the type manager and factory shared by the whole process, which is why the
        // destructor shuts both down for the next test.
        mRegistries.registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                            *ZKUMessageFactory::getMessageFactory());
        IZKUMessageHandler::setMessageManager(&mBus);
        // This constant is the families' price. It has to be added before the token constants are
        // initialised from the resources, and it shows up as the 4 in addFamilyItem on later
        // visits.
        add(u"Economy/TokenConstants.pmp", with(newMap(), ZKPropertyKey(ZKStringToken("AnimalTestCost")), 4));
        mTokenConstants.initializeTokenConstants(mResources);
        for (char const* name : {"Tapirs", "Koala"})
        {
            // Has to run before the lookup below, which takes the family's data map by its path so
            // that the texts can be added to that same map.
            addFamily(name);
            ZKURefCountedPtr<IZKPropertyMap> const data =
                mResources.maps[u"Animals/" + wide(name) + u"/Data"];
            // The group name of "Tapirs" becomes "GRP_Tapirs" and reaches the movie as
            // "{id:GRP_Tapirs}". The different prefixes let the tests see which text was chosen.
            with(data, kAnimalFamilyGroupNameLocIDToken, ZKStringToken((std::string("GRP_") + name).c_str()));
            with(data, kAnimalFamilyUnlockMeLocIDToken, ZKStringToken((std::string("BUY_") + name).c_str()));
            with(data, kAnimalFamilyRewardTextLocIDToken,
                 ZKStringToken((std::string("RWD_") + name).c_str()));
            with(data, kIconNameToken, ZKString((std::string(name) + "Icon").c_str()));
        }
        initialize({"Tapirs", "Koala"});
        mGUI.layouts["ZooHub"] = &mLayout;
        mSlots.slot = 1;
        // Built here and not in a member initialiser, because it needs the data set up above.
        // Being optional, it can also be dropped before the fixture ends.
        mListener.emplace(mBus, QXGUIZooHubListener::Services{mGUI, mEconomy, mGameData, nullptr, mRanks,
                                                              mZoo, *mFlow, mSaves, mSlots, mErrors});
    }
    ~QXGUIZooHubListenerTest() override
    {
        // The listener holds a reference to the flow, so it goes before the flow is destroyed. The
        // global message manager is cleared while the bus it points to still exists.
        mListener.reset();
        QXGUIStateMachineFactory::destroyGUIStateMachine(mFlow);
        IZKUMessageHandler::setMessageManager(nullptr);
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
    }
    // The state is set first because the activation fills the hub according to it. Clearing in
    // between leaves only the commands of this opening.
    void open(QXGUIStateIDs::QXGUIStateIDTypesEnum state)
    {
        mFlow->setCurrentState(state);
        mLayout.commands.clear();
        mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateZooHubScreen));
    }
    // Sends a button's action, with the family under the given key if there is one. Without a
    // family the key is not used, so its default value has no effect.
    void click(char const* action, ZKPropertyKey const& key = kUIActionToken, char const* family = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = with(newMap(), kUIActionToken, ZKStringToken(action));
        if (family != nullptr)
            with(map, key, ZKStringToken(family));
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ZooHubGUIAction, map));
    }
    QXGUIStateIDs::QXGUIStateIDTypesEnum state() const { return mFlow->getCurrentState()->getID(); }

    QXMessageRegistrationManager mRegistries;
    ScreenTestGUIManager mGUI;
    ScreenTestLayout mLayout;
    ScreenTestEconomy mEconomy;
    ScreenTestIndex mIndex;
    ScreenTestSlots mSlots{mIndex};
    CountingSaves mSaves;
    // This and the members below take references to members above them or to the base class, so
    // the order of declaration has to be kept.
    QXZooData mZoo{mGameData, mErrors};
    QXGUIRankUpdater mRanks{mEconomy, mGameData, mGameData.getCurrentFamily()};
    QXGUIStateMachine* mFlow = QXGUIStateMachineFactory::createGUIStateMachine(mBus);
    std::optional<QXGUIZooHubListener> mListener;
};
} // namespace

TEST_F(QXGUIZooHubListenerTest, TheFirstVisitOffersEveryFamilyFreeAndThePickedOneIsUnlockedWithoutTokens)
{
    open(QXGUIStateIDs::kZooHubFirst);
    // Both families are sent as unlocked and with a cost of 0, although neither has been unlocked
    // yet. No token count is sent on this visit.
    EXPECT_EQ(
        mLayout.commands,
        (std::vector<std::string>{
            "setContext(0)",
            "addFamilyItem(Tapirs,{id:GRP_Tapirs},false,0,0,0,TapirsIcon,{id:GRP_Tapirs},{id:RWD_Tapirs})",
            "addFamilyItem(Koala,{id:GRP_Koala},false,0,0,0,KoalaIcon,{id:GRP_Koala},{id:RWD_Koala})",
            "setZooData({id:UI_DEFAULTZOO},1)", "updateUI()"}));

    mLayout.commands.clear();
    // Picking a family makes it the current one and shows its reward text, but the hub stays open
    // and nothing is unlocked until the reward is dismissed.
    click("AnimalFamilySelected", kAnimalFamilyToken, "Koala");
    EXPECT_EQ(state(), QXGUIStateIDs::kZooHubFirst);
    EXPECT_EQ(mGameData.getCurrentFamily(), ZKStringToken("Koala"));
    EXPECT_EQ(mLayout.commands, (std::vector<std::string>{"setRewardData({id:RWD_Koala})"}));

    // Listening starts after the pick, so the list holds only what dismissing the reward sends.
    SentMaps sent(mBus, {ZKAMsg::StartStory, ZKUIMessageVals::CloseGUI});
    click("RewardDismissed");
    EXPECT_EQ(state(), QXGUIStateIDs::kFamilyHub);
    // The economy's entry would read "Koala with tokens" had the family been paid for.
    EXPECT_EQ(mEconomy.unlocked, (std::vector<std::string>{"Koala"}));
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(sent.sent.size(), 2u);
    // The layout is closed before the story that leads to the family hub starts.
    EXPECT_EQ(sent.sent[0].first, ZKUIMessageVals::CloseGUI);
    IZKPropertyMap const& story = *sent.sent[1].second;
    EXPECT_EQ(story.getStringToken(kStoryIDToken), ZKStringToken("TransitionToEnclosureExhibitView"));
    EXPECT_EQ(story.getStringToken(kNextStoryIDToken), ZKStringToken("UIFamilyHub"));
    EXPECT_EQ(story.getStringToken(kInstanceNameToken), ZKStringToken("UI_Animal_Viewing_Pen"));
    EXPECT_EQ(mSaves.saves, 0);
}

TEST_F(QXGUIZooHubListenerTest, LaterVisitsShowLockedFamiliesByWhatThePlayerCanAffordAndChargeForThem)
{
    // Leaves "Koala" as the one locked family, so each round compares an unlocked item with a
    // locked one.
    mGameData.unlockFamily(ZKStringToken("Tapirs"));
    struct Case
    {
        unsigned int tokens;
        char const* koalaButton;
    };
    // The price is 4, so 3 tokens are one short and 4 are just enough. The button changes from the
    // group name to the unlock text exactly there.
    for (Case const& c : {Case{3, "{id:GRP_Koala}"}, Case{4, "{id:BUY_Koala}"}})
    {
        // Set before the hub opens, because the button texts are chosen while it fills.
        mEconomy.tokens = c.tokens;
        open(QXGUIStateIDs::kZooHub);
        std::string const tokens = "setTokenCount(" + std::to_string(c.tokens) + ",0)";
        // Only the button text and the token count differ between the rounds. The cost of 4 is
        // sent for the unlocked family too, and "Koala" is marked as locked in both.
        EXPECT_EQ(mLayout.commands,
                  (std::vector<std::string>{"setContext(1)",
                                            "addFamilyItem(Tapirs,{id:GRP_Tapirs},false,4,0,0,TapirsIcon,{id:"
                                            "GRP_Tapirs},{id:RWD_Tapirs})",
                                            std::string("addFamilyItem(Koala,") + c.koalaButton +
                                                ",true,4,0,0,KoalaIcon,{id:GRP_Koala},{id:RWD_Koala})",
                                            tokens, "setZooData({id:UI_DEFAULTZOO},1)", "updateUI()"}))
            << c.tokens << " tokens";
        // On a later visit the pick leads straight to the family hub, with no reward to dismiss in
        // between.
        click("AnimalFamilySelected", kAnimalFamilyToken, "Koala");
        EXPECT_EQ(state(), QXGUIStateIDs::kFamilyHub) << c.tokens << " tokens";
    }
    // One entry for each round. The test's economy only records the unlocking, which is why
    // "Koala" was still locked when the hub opened again.
    EXPECT_EQ(mEconomy.unlocked, (std::vector<std::string>{"Koala with tokens", "Koala with tokens"}));
}

TEST_F(QXGUIZooHubListenerTest, EachButtonLeadsOnAndOnlyLeavingANamedZooForTheMainMenuSaves)
{
    struct Case
    {
        QXGUIStateIDs::QXGUIStateIDTypesEnum from;
        char const* action;
        QXGUIStateIDs::QXGUIStateIDTypesEnum to;
        unsigned int message;
        char const* storyOrInstance; // the story started, or the setting moved to
        int saves;
    };
    // The first two rows send the same action and reach the same state; they differ only in where
    // they start, and only the one from the later visit saves.
    for (Case const& c : {Case{QXGUIStateIDs::kZooHub, "backClicked", QXGUIStateIDs::kMainMenu,
                               ZKAMsg::StartStory, "MainMenu", 1},
                          Case{QXGUIStateIDs::kZooHubFirst, "backClicked", QXGUIStateIDs::kMainMenu,
                               ZKAMsg::StartStory, "MainMenu", 0},
                          Case{QXGUIStateIDs::kZooHub, "awardsClicked", QXGUIStateIDs::kAwardsZoo,
                               ZKAMsg::StartStory, "UI_Achievement_Browser", 0},
                          Case{QXGUIStateIDs::kZooHub, "photosClicked", QXGUIStateIDs::kPhotos,
                               ZKAMsg::StartStory, "UI_Photo_Gallery", 0},
                          Case{QXGUIStateIDs::kZooHub, "tutorialClicked", QXGUIStateIDs::kTutorialHubZoo,
                               ZKAMsg::StartStory, "UI_Tutorial_Hub", 0},
                          Case{QXGUIStateIDs::kZooHub, "statsClicked", QXGUIStateIDs::kZooStats,
                               QXMessageTypes::ShowZooStats, "", 0}})
    {
        mSaves.saves = 0;
        // Opened before listening starts, so that messages sent by the opening itself do not
        // count.
        open(c.from);
        SentMaps sent(mBus, {c.message});
        // An unknown action must do nothing: a message from it would break the count of one below,
        // and a change of state could spoil the click that follows.
        click("somethingElse");
        click(c.action);
        EXPECT_EQ(state(), c.to) << c.action;
        EXPECT_EQ(mSaves.saves, c.saves) << c.action;
        ASSERT_EQ(sent.sent.size(), 1u) << c.action;
        // A message without a map has no story to compare, so its row leaves the name empty.
        if (sent.sent[0].second)
        {
            IZKPropertyMap const& story = *sent.sent[0].second;
            // The main menu has a story of its own and is told by the story's name. The other
            // stories are told by the instance they move to.
            ZKPropertyKey const& key = story.getStringToken(kStoryIDToken) == ZKStringToken("MainMenu")
                                           ? kStoryIDToken
                                           : kInstanceNameToken;
            EXPECT_EQ(story.getStringToken(key), ZKStringToken(c.storyOrInstance)) << c.action;
        }
        // The same click again, now that the hub has been left; the count has to stay at one.
        click(c.action);
        EXPECT_EQ(sent.sent.size(), 1u) << c.action << ": the closed hub hears no more clicks";
    }
}

TEST_F(QXGUIZooHubListenerTest, AFamilyTheZooDoesNotHaveIsReportedAndSelectsNothing)
{
    open(QXGUIStateIDs::kZooHubFirst);
    mLayout.commands.clear();
    // A selection without any family is reported with an empty name, in the same way as the
    // unknown name in the next click.
    click("AnimalFamilySelected");
    click("AnimalFamilySelected", kAnimalFamilyToken, "Dodo");
    EXPECT_EQ(state(), QXGUIStateIDs::kZooHubFirst);
    EXPECT_TRUE(mLayout.commands.empty());
    // No family was current before the clicks, so this shows that neither click set one.
    EXPECT_TRUE(mGameData.getCurrentFamily().empty());
    EXPECT_EQ(mErrors.reports,
              (std::vector<std::string>{"Zoo hub: no animal family \"\" to select; ignored.",
                                        "Zoo hub: no animal family \"Dodo\" to select; ignored."}));
}

TEST_F(QXGUIZooHubListenerTest, ANewZooNameIsKeptWithoutAnswerAndAHubWithoutItsLayoutStillLeadsOn)
{
    open(QXGUIStateIDs::kZooHub);
    mLayout.commands.clear();
    // Built by hand because click() can only add a token, while the name is a Unicode string.
    ZKURefCountedPtr<IZKPropertyMap> const rename =
        with(newMap(), kUIActionToken, ZKStringToken("ZooNameChanged"));
    with(rename, kZooNameToken, ZKUnicodeString(u"Tapir Town"));
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ZooHubGUIAction, rename));
    EXPECT_TRUE(mZoo.getZooName() == u"Tapir Town");
    // The new name is stored in the zoo's data, but nothing is sent back to the movie.
    EXPECT_TRUE(mLayout.commands.empty());

    // Emptied before the second listener is used, so that it finds no layout to send commands to.
    mGUI.layouts.clear();
    QXGUIZooHubListener blind(mBus, QXGUIZooHubListener::Services{mGUI, mEconomy, mGameData, nullptr, mRanks,
                                                                  mZoo, *mFlow, mSaves, mSlots, mErrors});
    // Both listeners hear the same bus, so the first one has to go or each click would be handled
    // twice.
    mListener.reset();
    mFlow->setCurrentState(QXGUIStateIDs::kZooHubFirst);
    HeardMessages opened(mBus, {ZKUIMessageVals::OpenGUI});
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateZooHubScreen));
    click("AnimalFamilySelected", kAnimalFamilyToken, "Tapirs");
    click("RewardDismissed");
    // The hub still asks for its layout once, and the pick and the dismissed reward still lead to
    // the family hub without it.
    EXPECT_EQ(opened.types.size(), 1u);
    EXPECT_EQ(state(), QXGUIStateIDs::kFamilyHub);
}
