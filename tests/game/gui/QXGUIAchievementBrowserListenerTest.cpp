// The achievement browser: its three pages, the list they share, the detail page's paging and the
// categories from the category file and the families.
#include "game/gui/screens/QXGUIAchievementBrowserListener.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "game/animal/AnimalTestSupport.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "logic/gamestate/ZKAGameStateTrackerManager.h"
#include "logic/tasks/TaskTestSupport.h"
#include "logic/tasks/ZKARecentTasks.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Drives the achievement browser through messages and checks the commands its movie receives. The
// constructor sets up one family, five zookeeping tasks, one family task, two unlockables and the
// category file; build then creates the listener, and the show helpers send page requests. The
// list page fills a list that the detail page later pages through, so the order of calls within a
// test matters. The fake layout does not open by itself: the helpers and tests set its open flag
// by hand. Message types, factory and message manager are process-wide, so the destructor takes
// them down again.
class QXGUIAchievementBrowserListenerTest : public AnimalDataTest
{
protected:
    QXGUIAchievementBrowserListenerTest()
    {
        mRegistries.registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                            *ZKUMessageFactory::getMessageFactory());
        IZKUMessageHandler::setMessageManager(&mBus);
        addFamily("Tapirs");
        // This title returns in the header of the family's list page as {id:TapirAwards}.
        with(mResources.maps[u"Animals/Tapirs/Data"], kAnimalFamilyAwardsTitleLocIDToken,
             ZKStringToken("TapirAwards"));
        initialize({"Tapirs"});
        mGUI.layouts["AchievementBrowserScreen"] = &mLayout;
        // A state outside exhibit play, in which the browser also sends the background and the zoo
        // index. The slot set below is the 2 in setZooIndex(2).
        mFlow->setCurrentState(QXGUIStateIDs::kAwardsZoo);
        mSlots.slot = 2;
        // Five zookeeping tasks, the fourth complete, multi-session and opening two unlockables.
        for (char const* name : {"Feed", "Brush", "Wash", "Pet", "Play"})
        {
            bool const fourth = std::string(name) == "Pet";
            FakeTask& task = fourth ? mTasks.add(name, {"Achievement", "Zookeeping", "Multisession"})
                                    : mTasks.add(name, {"Achievement", "Zookeeping"});
            task.ui.titleLocID = ZKStringToken((std::string(name) + "Title").c_str());
            task.ui.descriptionLocID = ZKStringToken((std::string(name) + "Text").c_str());
            task.ui.iconName = (std::string(name) + "Icon").c_str();
            task.ui.tokenAward = 10;
            // Only "Pet" is complete, which gives the zookeeping category its 1 of 5 in the
            // expected commands.
            task.complete = fourth;
        }
        // Tagged with the family's name instead of a category from the file, so the Tapirs list
        // holds exactly this task. Icon and award stay at their defaults and show up as an empty
        // argument and a 0.
        mTasks.add("Stroke", {"Achievement", "Tapirs"}).ui.titleLocID = ZKStringToken("StrokeTitle");
        for (char const* item : {"Bench", "Gate"})
        {
            ZKURefCountedPtr<IZKPropertyMap> const entry =
                with(newMap(), kUnlockableIDToken, animalTestID(item));
            with(entry, kTitleLocIDToken, ZKStringToken((std::string(item) + "Name").c_str()));
            // Both items name the task "Pet" as their requirement, which is why its detail page
            // lists a bench and a gate.
            mUnlocks.addUnlockable(with(entry, kUnlockRequirementToken, animalTestID("Pet")));
        }
        ZKURefCountedPtr<IZKPropertyMap> const zookeeping =
            with(newMap(), kCategoryTagToken, animalTestID("Zookeeping"));
        with(zookeeping, kTitleLocIDToken, ZKStringToken("ZookeepingTitle"));
        with(zookeeping, kIconNameToken, ZKString("ZooIcon"));
        add(u"Economy/AchievementCategories.xml", with(newMap(), kCategoryListToken, list({zookeeping})));
    }
    ~QXGUIAchievementBrowserListenerTest() override
    {
        // The listener was given a reference to the state machine, so it has to go before the
        // machine is destroyed. The message manager and the two registries come down after both.
        mListener.reset();
        QXGUIStateMachineFactory::destroyGUIStateMachine(mFlow);
        IZKUMessageHandler::setMessageManager(nullptr);
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
    }
    // Kept out of the constructor so that a test can change the resources first, as the one
    // without the category file does.
    void build()
    {
        mListener.emplace(mBus, QXGUIAchievementBrowserListener::Services{mGUI, mTasks, mRecent, mSources,
                                                                          mUnlocks, mResources, mRanks,
                                                                          *mFlow, mSlots, mGameData});
    }
    // The values of one call share the type T. With an empty list T cannot be deduced, so callers
    // name one, as in show<bool>(page, {}), and it has no effect.
    template <class T>
    void show(unsigned int page, std::initializer_list<std::pair<ZKPropertyKey, T>> arguments)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        for (auto const& [key, value] : arguments)
            map->setProperty(key, value, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(page, map));
        // Set after the dispatch on purpose: the first page must find the layout closed and ask
        // for it to open, and later pages must find it open.
        mLayout.open = true;
    }
    void showCategory(char const* category)
    {
        show<ZKIdentifier>(QXMessageTypes::ActivateAchievementBrowserScreen,
                           {{kCategoryTagToken, animalTestID(category)}});
    }
    // Builds its own map because the task id and the new flag have different types, which show
    // cannot mix in one call.
    void showDetail(char const* task, bool isNew)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = with(newMap(), kTaskIDToken, animalTestID(task));
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ActivateAchievementDetailScreen,
                                                  with(map, kIsNewToken, isNew)));
        mLayout.open = true;
    }
    std::vector<std::string> commandsNamed(std::initializer_list<char const*> names) const
    {
        std::vector<std::string> out;
        // Keeps the order in which the commands were sent. The bracket is part of the match, so a
        // name does not also pick up longer names that begin with it.
        for (std::string const& command : mLayout.commands)
            for (char const* name : names)
                if (command.starts_with(std::string(name) + "("))
                    out.push_back(command);
        return out;
    }

    QXMessageRegistrationManager mRegistries;
    ScreenTestGUIManager mGUI;
    ScreenTestLayout mLayout;
    ScreenTestEconomy mEconomy;
    ScreenTestIndex mIndex;
    ScreenTestSlots mSlots{mIndex};
    FakeTaskSource mTasks;
    // Listens for completed achievements on the same bus, and so is declared after the task source
    // it is given.
    ZKARecentTasks mRecent{mBus, mTasks, ZKAMsg::AchievementCompleted, mErrors};
    ZKAGameStateTrackerManager mSources;
    QXGUIRankUpdater mRanks{mEconomy, mGameData, mGameData.getCurrentFamily()};
    QXGUIStateMachine* mFlow = QXGUIStateMachineFactory::createGUIStateMachine(mBus);
    std::optional<QXGUIAchievementBrowserListener> mListener;
};
} // namespace

// Every page opens the layout once, shows the tokens, the background and the zoo outside exhibit
// play, then the page and its context.
TEST_F(QXGUIAchievementBrowserListenerTest, APageIsFramedByTheTokensTheBackgroundAndItsContext)
{
    build();
    HeardMessages opened(mBus, {ZKUIMessageVals::OpenGUI});
    showCategory("Tapirs");
    // The complete sequence is compared, so the order counts: the frame, the header, the totals of
    // 0 complete out of 1, the single item, then the context and updateUI last.
    EXPECT_EQ(mLayout.commands,
              (std::vector<std::string>{
                  "setTokenCount(0,0)", "showBackground(true)", "setZooIndex(2)",
                  "setAnimalLayoutData(,,{id:TapirAwards})", "setAchievementBrowserData(0,1)",
                  "addAchievementItem({id:StrokeTitle},,Stroke,false,0,0)", "setContext(1)", "updateUI()"}));
    mLayout.commands.clear();
    // The layout is still open from the first page, so only the state changes between the two
    // requests.
    mFlow->setCurrentState(QXGUIStateIDs::kExhibitPlayAdult);
    show<bool>(QXMessageTypes::ActivateAchievementCategoryScreen, {});
    EXPECT_EQ(commandsNamed({"showBackground", "setZooIndex", "setContext"}),
              (std::vector<std::string>{"setContext(0)"}))
        << "in exhibit play the background and the zoo are not sent";
    EXPECT_EQ(opened.types.size(), 1u) << "pages switch inside the open layout";
}

TEST_F(QXGUIAchievementBrowserListenerTest, TheCategoriesAreTheFilesThenTheFamiliesEachWithItsCompletion)
{
    build();
    show<bool>(QXMessageTypes::ActivateAchievementCategoryScreen, {});
    // Zookeeping comes from the file and shows 1 of 5; the Tapirs entry is made from the family
    // and shows 0 of 1.
    EXPECT_EQ(commandsNamed({"addCategoryItem"}),
              (std::vector<std::string>{"addCategoryItem({id:ZookeepingTitle},ZooIcon,Zookeeping,1,5,false)",
                                        "addCategoryItem({id:AN_Tapirs},,Tapirs,0,1,false)"}));
}

TEST_F(QXGUIAchievementBrowserListenerTest, WithoutTheCategoryFileOnlyTheFamiliesAreListed)
{
    // Removed before build, so the listener never meets the file.
    mResources.maps.erase(u"Economy/AchievementCategories.xml");
    build();
    show<bool>(QXMessageTypes::ActivateAchievementCategoryScreen, {});
    EXPECT_EQ(commandsNamed({"addCategoryItem"}),
              (std::vector<std::string>{"addCategoryItem({id:AN_Tapirs},,Tapirs,0,1,false)"}));
}

// The list page lists the category's tasks; a category without tasks lists nothing; an exit forgets
// the list, so a page without category or filter after it lists nothing either.
TEST_F(QXGUIAchievementBrowserListenerTest, TheListPageSharesItsListUntilTheBrowserExits)
{
    build();
    showCategory("Zookeeping");
    EXPECT_EQ(commandsNamed({"addAchievementItem"}).size(), 5u);
    // Index 3 is "Pet", the fourth task added: the list keeps the order of the task source. Its
    // arguments end with complete, 0 and the award of 10.
    EXPECT_EQ(commandsNamed({"addAchievementItem"})[3],
              "addAchievementItem({id:PetTitle},PetIcon,Pet,true,0,10)");
    EXPECT_EQ(commandsNamed({"setAchievementBrowserData"}),
              (std::vector<std::string>{"setAchievementBrowserData(1,5)"}));
    // The cases run in order on one listener, and each starts from the list the previous one left.
    // The first relies on the five zookeeping tasks shown above.
    struct Case
    {
        char const* name;
        std::function<void()> step;
        unsigned long items;
    } const cases[] = {
        {"a page without arguments keeps the list",
         [this] { show<bool>(QXMessageTypes::ActivateAchievementBrowserScreen, {}); }, 5},
        {"a category without tasks", [this] { showCategory("Nobody"); }, 0},
        {"a filter index past the filters",
         [this]
         {
             // An index that matches no filter must give an empty list and not fall back to some
             // other filter.
             show<unsigned int>(QXMessageTypes::ActivateAchievementBrowserScreen,
                                {{kGUIListboxContentFilterIDToken, 7u}});
         },
         0},
        {"after an exit",
         [this]
         {
             // Fills the list again, since the cases before it left it empty and an empty result
             // would then prove nothing. The five items sent here are cleared before the page that
             // is measured.
             showCategory("Zookeeping");
             mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ExitAchievementBrowserScreen));
             mLayout.open = false;
             mLayout.commands.clear();
             show<bool>(QXMessageTypes::ActivateAchievementBrowserScreen, {});
         },
         0},
    };
    for (Case const& c : cases)
    {
        mLayout.commands.clear();
        c.step();
        EXPECT_EQ(commandsNamed({"addAchievementItem"}).size(), c.items) << c.name;
    }
}

TEST_F(QXGUIAchievementBrowserListenerTest, TheDetailPagePagesThroughTheListWrappingAtBothEnds)
{
    build();
    showCategory("Zookeeping");
    mLayout.commands.clear();
    showDetail("Pet", true);
    // The unlock list is flushed before the two items are added, so nothing from an earlier task
    // remains. Near the end of the detail, 4,5 places "Pet" fourth of five.
    EXPECT_EQ(commandsNamed({"flushUnlockData", "addUnlockData", "loadAchievementGalleryDetail"}),
              (std::vector<std::string>{
                  "flushUnlockData()", "addUnlockData(,BenchName)", "addUnlockData(,GateName)",
                  "loadAchievementGalleryDetail(,{id:PetTitle},PetIcon,{id:PetText},10,true,"
                  "true,0,4,5,true)"}));
    auto const positions = [this]
    {
        std::vector<std::string> out;
        // The position is the one character after the first ",0,". In "10,true,true,0,4,5,true"
        // the award does not match, as a 1 stands before its 0, so the result is "4". A single
        // character is enough for a list of five.
        for (std::string const& detail : commandsNamed({"loadAchievementGalleryDetail"}))
            out.push_back(detail.substr(detail.find(",0,") + 3, 1));
        return out;
    };
    mLayout.commands.clear();
    // Starting at 4, two steps forward give 5 and then wrap to 1; three steps back wrap to 5 and
    // go on to 4 and 3.
    mBus.dispatchMessage(ZKUMessage(ZKUIMessageVals::GUINextPageArrow));
    mBus.dispatchMessage(ZKUMessage(ZKUIMessageVals::GUINextPageArrow));
    mBus.dispatchMessage(ZKUMessage(ZKUIMessageVals::GUIPrevPageArrow));
    mBus.dispatchMessage(ZKUMessage(ZKUIMessageVals::GUIPrevPageArrow));
    mBus.dispatchMessage(ZKUMessage(ZKUIMessageVals::GUIPrevPageArrow));
    EXPECT_EQ(positions(), (std::vector<std::string>{"5", "1", "5", "4", "3"}));

    mLayout.commands.clear();
    showDetail("Nobody", false);
    EXPECT_EQ(positions(), (std::vector<std::string>{"1"}))
        << "a task the list does not hold shows the first";
    mLayout.open = false;
    mLayout.commands.clear();
    mBus.dispatchMessage(ZKUMessage(ZKUIMessageVals::GUIPrevPageArrow));
    EXPECT_TRUE(mLayout.commands.empty()) << "the arrows do nothing while the layout is closed";
}

// The task just completed stays marked new until the browser exits.
TEST_F(QXGUIAchievementBrowserListenerTest, TheNewTaskIsMarkedUntilTheBrowserExits)
{
    build();
    showCategory("Zookeeping");
    showDetail("Feed", true);
    // Asks for the same task with the flag off, yet the page must still mark it new, because the
    // browser remembers it from the request before.
    showDetail("Feed", false);
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ExitAchievementBrowserScreen));
    mLayout.open = false;
    showCategory("Zookeeping");
    showDetail("Feed", false);
    std::vector<std::string> const details = commandsNamed({"loadAchievementGalleryDetail"});
    ASSERT_EQ(details.size(), 3u);
    // The fragment reads not complete, new, 0, first of five. In the third detail, after the exit,
    // the second flag has turned false.
    EXPECT_NE(details[1].find(",false,true,0,1,5,"), std::string::npos) << details[1];
    EXPECT_NE(details[2].find(",false,false,0,1,5,"), std::string::npos) << details[2];
}
