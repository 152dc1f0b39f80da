// Achievement notifications and the magic-moment screen: what a completion sends, how completions
// wait out a magic moment, how the browser's requests are routed, and what the magic-moment movie
// is told.
#include "game/gui/screens/QXGUIAchievementNotificationListener.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUIntMessage.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIMagicMomentsListener.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "logic/AllocationCounter.h"
#include "logic/tasks/TaskTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/HostAllocations.h"
#include "support/RecordingErrorHandler.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// A setting whose data a test sets; none at all while it has no data.
class NotificationTestSetting final : public IZKSetting, public IZKSettingManager
{
public:
    IZKEntityMgr* getEntityManager() const override { return nullptr; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    IZKWorldRayCast const* getRayCast() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return data; }
    ZKIdentifier getInstanceID() const override { return {}; }
    IZKWater* getWater() const override { return nullptr; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }
    // The object is its own manager, so one pointer serves both interfaces. Without data it
    // returns null, in step with hasSetting, which is how a test plays being in no exhibit.
    IZKSetting* getSetting() const override
    {
        return data ? const_cast<NotificationTestSetting*>(this) : nullptr;
    }
    bool hasSetting() const override { return static_cast<bool>(data); }

    ZKURefCountedPtr<IZKPropertyMap> data;
};

// Messages and movie commands in the one order they happened, as "EarnedStars 1",
// "ProhibitPauseMenu true", "OpenGUI MagicMoments" or "showAchievementPopup(...)".
class EventLog : public ZKUListener
{
public:
    explicit EventLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        // processMessage depends on this list. Its last branch covers just two types,
        // ShowAllAchievements and ActivateFamilyHubScreen, so another type added here needs a
        // branch of its own or it is logged under the wrong name.
        for (unsigned int type :
             {QXMessageTypes::EarnedStars, ZKAMsg::EarnedTokens, QXMessageTypes::ProhibitPauseMenu,
              QXMessageTypes::ActivateKeeperPromotionDialog, QXMessageTypes::ShowAllAchievements,
              QXMessageTypes::ActivateFamilyHubScreen, QXMessageTypes::ActivateAchievementBrowserScreen,
              ZKAMsg::StartStory, ZKUIMessageVals::OpenGUI, ZKUIMessageVals::CloseGUI})
            bus.subscribeToMessage(type, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        unsigned int const type = message.getTypeId();
        // The allocation test switches the log off, since the strings built below would be counted
        // against the listener.
        if (!enabled)
            return;
        // The message class settles the first two branches: the integer messages subscribed to are
        // the stars and the tokens, and the only boolean one is the pause menu's. The rest are
        // told apart by type id, and their casts rely on that.
        if (auto const* const number = dynamic_cast<ZKUIntMessage const*>(&message))
            entries.push_back(std::string(type == ZKAMsg::EarnedTokens ? "EarnedTokens " : "EarnedStars ") +
                              std::to_string(number->getValue()));
        else if (auto const* const flag = dynamic_cast<ZKUBoolMessage const*>(&message))
            entries.push_back(std::string("ProhibitPauseMenu ") + (flag->getValue() ? "true" : "false"));
        else if (type == ZKUIMessageVals::OpenGUI || type == ZKUIMessageVals::CloseGUI)
            entries.push_back(std::string(type == ZKUIMessageVals::OpenGUI ? "OpenGUI " : "CloseGUI ") +
                              static_cast<ZKGUIMessage const&>(message)
                                  .getVal()
                                  ->getStringToken(kGUINameToken, ZKStringToken::sEmptyString)
                                  .getStr()
                                  .c_str());
        else if (type == QXMessageTypes::ActivateKeeperPromotionDialog)
            entries.push_back(std::string("ActivateKeeperPromotionDialog ") + taskOf(message));
        else if (type == QXMessageTypes::ActivateAchievementBrowserScreen)
            entries.push_back(std::string("ActivateAchievementBrowserScreen ") +
                              static_cast<ZKPropertyMapMessage const&>(message)
                                  .getVal()
                                  ->getPropertyConst<ZKIdentifier>(kCategoryTagToken, ZKIdentifier())
                                  .getToken()
                                  .getStr()
                                  .c_str());
        else if (type == ZKAMsg::StartStory)
            entries.push_back("StartStory");
        else
            entries.push_back(type == QXMessageTypes::ShowAllAchievements ? "ShowAllAchievements"
                                                                          : "ActivateFamilyHubScreen");
    }
    // Falls back to an empty identifier, so a message without a task is logged with nothing after
    // its name.
    static std::string taskOf(ZKUMessage const& message)
    {
        return static_cast<ZKPropertyMapMessage const&>(message)
            .getVal()
            ->getPropertyConst<ZKIdentifier>(kTaskIDToken, ZKIdentifier())
            .getToken()
            .getStr()
            .c_str();
    }

    std::vector<std::string> entries;
    bool enabled = true;
};

// Notes its commands in the event log too.
class LoggedLayout : public ScreenTestLayout
{
public:
    explicit LoggedLayout(std::vector<std::string>& log) : mLog(log) {}
    void sendCommand(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* args) override
    {
        // The base call has to come first: it appends the formatted command that commands.back()
        // then copies into the shared log.
        ScreenTestLayout::sendCommand(function, args);
        mLog.push_back(commands.back());
    }

private:
    std::vector<std::string>& mLog;
};

// Gives the listener fake tasks, a fake setting and a banner layout that is already open.
// Completions go in as messages through complete, and whatever the listener sends out, message or
// movie command, lands in one log whose order the tests compare.
class QXGUIAchievementNotificationListenerTest : public GameAppBusTest
{
protected:
    QXGUIAchievementNotificationListenerTest()
    {
        mGUI.layouts["AchievementPopups"] = &mPopups;
        mPopups.open = true;
        // The three tasks cover the routes a completion can take: a global one with icon, stars
        // and tokens, a plain one without awards, and an exhibit rank, which leads to the
        // promotion dialog and not to a banner.
        FakeTask& hearts = mTasks.add("FirstHearts", {"Achievement", "Global"});
        hearts.ui.titleLocID = ZKStringToken("FirstHeartsTitle");
        hearts.ui.iconName = "HeartIcon";
        hearts.ui.starsTotal = 1;
        hearts.ui.tokenAward = 5;
        FakeTask& brushed = mTasks.add("Brushed", {"Achievement"});
        brushed.ui.titleLocID = ZKStringToken("BrushedTitle");
        FakeTask& rank = mTasks.add("RankTwo", {"ExhibitRank"});
        rank.ui.starsTotal = 2;
        // Built last, once the layout and the tasks are in place.
        mListener.emplace(mBus, mSetting, mTasks, mGUI, *mFlow, mErrors);
    }
    ~QXGUIAchievementNotificationListenerTest() override
    {
        QXGUIStateMachineFactory::destroyGUIStateMachine(mFlow);
    }

    // A null task leaves the id out of the message, which is a different failure from an id that
    // no task has.
    void complete(char const* task)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (task != nullptr)
            map->setProperty(kTaskIDToken, id(task), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::AchievementCompleted, map));
    }
    void inFamily(char const* family)
    {
        mSetting.data = newMap();
        mSetting.data->setProperty(kAnimalFamilyToken, ZKStringToken(family), kAllocBucketGeneral);
    }

    ScreenTestGUIManager mGUI;
    EventLog mLog{mBus};
    // Holds a reference to the log's entries, so mLog has to be declared before it.
    LoggedLayout mPopups{mLog.entries};
    FakeTaskSource mTasks;
    NotificationTestSetting mSetting;
    QXGUIStateMachine* mFlow = QXGUIStateMachineFactory::createGUIStateMachine(mBus);
    RecordingErrorHandler mErrors;
    std::optional<QXGUIAchievementNotificationListener> mListener;
};
} // namespace

TEST_F(QXGUIAchievementNotificationListenerTest, ACompletionEarnsItsAwardsAndShowsItsBannerOrThePromotion)
{
    // The last banner argument is the category. A task tagged Global shows "Global" even among the
    // Tapirs, "Brushed" takes the family of the current setting, and without a setting it is
    // empty. Awards of zero send no message, so "Brushed" produces a banner alone.
    struct Case
    {
        char const* task;
        char const* family;
        std::vector<std::string> events;
    } const cases[] = {
        {"FirstHearts",
         "Tapirs",
         {"EarnedStars 1", "EarnedTokens 5",
          "showAchievementPopup({id:FirstHeartsTitle},HeartIcon,FirstHearts,Global)"}},
        {"Brushed", "Tapirs", {"showAchievementPopup({id:BrushedTitle},,Brushed,Tapirs)"}},
        {"Brushed", nullptr, {"showAchievementPopup({id:BrushedTitle},,Brushed,)"}},
        {"RankTwo", "Tapirs", {"EarnedStars 2", "ActivateKeeperPromotionDialog RankTwo"}},
    };
    for (Case const& c : cases)
    {
        mLog.entries.clear();
        // Dropped in each round, because the case without a family follows one among the Tapirs
        // and would otherwise inherit it.
        mSetting.data = nullptr;
        if (c.family != nullptr)
            inFamily(c.family);
        complete(c.task);
        EXPECT_EQ(mLog.entries, c.events)
            << c.task << " in " << (c.family != nullptr ? c.family : "no family");
    }
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXGUIAchievementNotificationListenerTest, ACompletionNamingNoTaskIsReportedAndAnnouncesNothing)
{
    complete(nullptr);
    complete("NoSuchTask");
    EXPECT_TRUE(mLog.entries.empty());
    ASSERT_EQ(mErrors.reports.size(), 2u);
    // Each report names what was wrong: the absent key in the first, the unknown task in the
    // second.
    EXPECT_NE(mErrors.reports[0].find("\"TaskID\""), std::string::npos) << mErrors.reports[0];
    EXPECT_NE(mErrors.reports[1].find("\"NoSuchTask\""), std::string::npos) << mErrors.reports[1];
}

TEST_F(QXGUIAchievementNotificationListenerTest, CompletionsDuringAMagicMomentWaitAndPlayInArrivalOrder)
{
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::MagicMomentStarted));
    complete("Brushed");
    complete("FirstHearts");
    complete("Brushed");
    // While the moment lasts, each completion only blocks the pause menu, once per arrival. Awards
    // are held back together with the banners.
    EXPECT_EQ(mLog.entries, (std::vector<std::string>(3, "ProhibitPauseMenu true")));
    mLog.entries.clear();
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::MagicMomentFinished));
    // The second "Brushed" is played as well, so the queue keeps duplicates. The stars and tokens
    // go out just before the banner they belong to, and the pause menu is released after the last
    // one.
    EXPECT_EQ(mLog.entries,
              (std::vector<std::string>{
                  "showAchievementPopup({id:BrushedTitle},,Brushed,)", "EarnedStars 1", "EarnedTokens 5",
                  "showAchievementPopup({id:FirstHeartsTitle},HeartIcon,FirstHearts,Global)",
                  "showAchievementPopup({id:BrushedTitle},,Brushed,)", "ProhibitPauseMenu false"}));
    mLog.entries.clear();
    complete("Brushed");
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::MagicMomentFinished));
    EXPECT_EQ(mLog.entries, (std::vector<std::string>{"showAchievementPopup({id:BrushedTitle},,Brushed,)",
                                                      "ProhibitPauseMenu false"}))
        << "after the moment a completion shows at once; a finish without a start plays an empty queue";
}

TEST_F(QXGUIAchievementNotificationListenerTest, RoutesTheBrowserRequestsAndItsWayBack)
{
    inFamily("Tapirs");
    // The request carries an empty map, so the category "Tapirs" in the result can only have come
    // from the current setting.
    mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ShowExhibitAchievements, newMap()));
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::RequestShowAllAchievements));
    // The request sent while this is off is dropped and not kept for later: three requests give
    // two ShowAllAchievements, and switching it on again adds none.
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::EnableShowAllAchievements, false));
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::RequestShowAllAchievements));
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::EnableShowAllAchievements, true));
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::RequestShowAllAchievements));
    EXPECT_EQ(mLog.entries, (std::vector<std::string>{"ActivateAchievementBrowserScreen Tapirs",
                                                      "ShowAllAchievements", "ShowAllAchievements"}));
    // Where an exit leads depends on the state at that moment: the zoo's awards go back to the
    // story, the gallery to the family hub, and exhibit play needs no message.
    struct Case
    {
        QXGUIStateIDs::QXGUIStateIDTypesEnum state;
        std::vector<std::string> events;
    } const backs[] = {{QXGUIStateIDs::kAwardsZoo, {"StartStory"}},
                       {QXGUIStateIDs::kGalleryBrowse, {"ActivateFamilyHubScreen"}},
                       {QXGUIStateIDs::kExhibitPlayAdult, {}}};
    for (Case const& c : backs)
    {
        mLog.entries.clear();
        // The log is emptied before the state changes, so the change itself must not add an entry
        // either.
        mFlow->setCurrentState(c.state);
        mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ExitAchievementBrowserScreen));
        EXPECT_EQ(mLog.entries, c.events) << c.state;
    }
}

TEST_F(QXGUIAchievementNotificationListenerTest, TheInventoryHidesTheBannersOnlyWhileTheirLayoutIsOpen)
{
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::InventoryScreenActivated));
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::InventoryScreenDeactivated));
    // With the layout closed the third message must send nothing, leaving the one pair from
    // before.
    mPopups.open = false;
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::InventoryScreenActivated));
    EXPECT_EQ(mPopups.commands, (std::vector<std::string>{"invisible", "visible"}));
}

// A warm banner reuses its argument vector and the task's display data: nothing is taken from the
// game's heaps or the host's per completion.
TEST_F(QXGUIAchievementNotificationListenerTest, ABannerAllocatesNothingOnceWarm)
{
    // Counts commands without calling the base class, whose record of each command would itself
    // allocate.
    class CountingLayout : public ScreenTestLayout
    {
    public:
        void sendCommand(char const*, ZKURefCountedPtr<IZKPropertyVector> const*) override { ++count; }
        unsigned int count = 0;
    } counting;
    counting.open = true;
    mGUI.layouts["AchievementPopups"] = &counting;
    // Replaces the fixture's listener after the layout has been swapped, so the new one starts
    // cold and meets only the counting layout.
    mListener.emplace(mBus, mSetting, mTasks, mGUI, *mFlow, mErrors);
    mLog.enabled = false;
    ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
    map->setProperty(kTaskIDToken, id("FirstHearts"), kAllocBucketGeneral);
    // One message is built ahead and sent each time, which keeps its own allocations out of the
    // measurement.
    ZKPropertyMapMessage const completion(ZKAMsg::AchievementCompleted, map);
    // The warming run: whatever the listener sets up on first use is taken here, before either
    // counter is read.
    mBus.dispatchMessage(completion);
    AllocationCounter const counter;
    unsigned long const host = hostAllocations();
    for (int i = 0; i < 20; ++i)
        mBus.dispatchMessage(completion);
    EXPECT_EQ(counter.allocations(), 0u);
    EXPECT_EQ(hostAllocations(), host);
    // One warming run and twenty measured ones give 21 commands. Without this check a listener
    // that showed no banner would pass as free of allocations.
    EXPECT_EQ(counting.count, 21u);
}

TEST_F(QXGUIAchievementNotificationListenerTest, TheMagicMomentScreenOpensOnceAndIsToldEachAnimal)
{
    LoggedLayout moments(mLog.entries);
    mGUI.layouts["MagicMoments"] = &moments;
    QXGUIMagicMomentsListener const listener(mBus, mGUI);
    // The handle has a guid but no entity behind it; the guid is all that the expected command
    // shows.
    auto const activate = [this](unsigned int guid)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kSecondEntityToken, ZKEntityHandle(guid, nullptr), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ActivateMagicMomentScreen, map));
    };
    activate(42);
    // The fake layout does not react to OpenGUI, so the test opens it by hand. The second animal
    // must then be sent without another OpenGUI.
    moments.open = true;
    activate(43);
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::CloseMagicMomentScreen));
    moments.open = false;
    // The layout is closed by now and CloseGUI still goes out, so closing does not depend on the
    // layout's state as opening does.
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::CloseMagicMomentScreen));
    EXPECT_EQ(mLog.entries, (std::vector<std::string>{"OpenGUI MagicMoments", "setCurrentAnimalGuid(42)",
                                                      "setCurrentAnimalGuid(43)", "CloseGUI MagicMoments",
                                                      "CloseGUI MagicMoments"}));
}
