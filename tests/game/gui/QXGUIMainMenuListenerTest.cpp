#include "game/gui/screens/QXGUIMainMenuListener.h"

#include "core/message/ZKAMsg.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/setting/NullInstanceDataManager.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
class StartingInstances : public NullInstanceDataManager
{
public:
    bool loadGameStartingInstancesConfig() override
    {
        ++loads;
        return true;
    }
    int loads = 0;
};

class QXGUIMainMenuListenerTest : public GameAppBusTest
{
protected:
    QXGUIMainMenuListenerTest()
    {
        mGUI.layouts["MainMenu"] = &mLayout;
        mMenu.emplace(mBus, QXGUIMainMenuListener::Services{mGUI, mIndex, mSlots, mInstances, *mFlow, mErrors});
    }
    ~QXGUIMainMenuListenerTest() override
    {
        mMenu.reset();
        QXGUIStateMachineFactory::destroyGUIStateMachine(mFlow);
    }

    // "ZooSelected" or "ZooDeleted", with the slot when one is given.
    void act(char const* action, std::optional<unsigned int> slot)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kUIActionToken, ZKStringToken(action), kAllocBucketGeneral);
        if (slot)
            map->setProperty(kIntValueToken, *slot, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::MainMenuGUIAction, map));
    }
    void open() { mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateMainMenu)); }

    ScreenTestLayout mLayout;
    ScreenTestGUIManager mGUI;
    ScreenTestIndex mIndex;
    ScreenTestSlots mSlots{mIndex};
    StartingInstances mInstances;
    RecordingErrorHandler mErrors;
    QXGUIStateMachine* mFlow = QXGUIStateMachineFactory::createGUIStateMachine(mBus);
    HeardMessages mHeard{mBus, {QXMessageTypes::ActivateZooHubScreen, QXMessageTypes::UIStateTransition,
                                ZKAMsg::StopStory}};
    std::optional<QXGUIMainMenuListener> mMenu;
};
} // namespace

// Opening lists every slot with its zoo's name and whether it holds one, preselects the slot used
// last once a run, and keeps the player's later choice when the menu opens again; its actions are
// heard only while it is open, and once however often it opened.
TEST_F(QXGUIMainMenuListenerTest, OpeningListsTheSlotsAndPreselectsTheLastSlotOnce)
{
    mIndex.used = {false, true, false};
    mIndex.names[1] = ZKUnicodeString(u"Savanna");
    mIndex.lastSlot = 1;
    act("ZooSelected", 0);
    EXPECT_TRUE(mSlots.loaded.empty()) << "closed: the actions are not heard";

    open();
    EXPECT_EQ(mLayout.commands,
              (std::vector<std::string>{"resetZooData()", "showSlotContent(0,None,0,false)",
                                        "showSlotContent(1,Savanna,0,true)", "showSlotContent(2,None,0,false)",
                                        "setInitialZoo(1)", "updateUI()"}));
    EXPECT_EQ(mIndex.loads, 1);
    mSlots.slot = 2;
    mIndex.lastSlot = 0;
    mLayout.commands.clear();
    open();
    EXPECT_EQ(mLayout.commands.at(4), "setInitialZoo(2)") << "the player's slot stays";
    act("ZooDeleted", 0);
    EXPECT_EQ(mSlots.cleared.size(), 1u) << "opened twice, the action is heard once";
}

// Choosing a slot loads its zoo, or starts a new one from the starting instances, and moves the flow
// on to the zoo hub: first visit for an empty slot, the hub for a saved one (even when its save does
// not load). The menu closes, stops its story and hears no further actions.
TEST_F(QXGUIMainMenuListenerTest, ChoosingASlotLoadsOrStartsTheZooAndHandsOverToTheZooHub)
{
    struct Case
    {
        bool used;
        bool failLoading;
        int startingInstanceLoads;
        QXGUIStateIDs::QXGUIStateIDTypesEnum state;
    };
    for (Case const c : {Case{false, false, 1, QXGUIStateIDs::kZooHubFirst}, Case{true, false, 0, QXGUIStateIDs::kZooHub},
                         Case{true, true, 1, QXGUIStateIDs::kZooHub}})
    {
        SCOPED_TRACE(std::to_string(c.used) + std::to_string(c.failLoading));
        mFlow->setCurrentState(QXGUIStateIDs::kMainMenu);
        mIndex.used = {false, false, c.used};
        mSlots.failLoading = c.failLoading;
        mSlots.loaded.clear();
        mInstances.loads = 0;
        mHeard.types.clear();
        mLayout.commands.clear();
        open();
        act("ZooSelected", 2);
        EXPECT_EQ(mSlots.loaded, (c.used ? std::vector<unsigned int>{2} : std::vector<unsigned int>{}))
            << "an empty slot is not read";
        EXPECT_EQ(mInstances.loads, c.startingInstanceLoads);
        EXPECT_EQ(mFlow->getCurrentState()->getID(), c.state);
        EXPECT_EQ(mHeard.types, (std::vector<unsigned int>{QXMessageTypes::UIStateTransition, ZKAMsg::StopStory,
                                                           QXMessageTypes::ActivateZooHubScreen}));
        std::size_t const loads = mSlots.loaded.size();
        mIndex.used[1] = true;
        act("ZooSelected", 1);
        EXPECT_EQ(mSlots.loaded.size(), loads) << "handed over: no longer heard";
    }
}

// Deleting erases the slot's zoo and sends only "hideSavingIcon". A slot index that is missing or
// not one of the slots is ignored with one report line: a malformed action erases or loads nothing.
TEST_F(QXGUIMainMenuListenerTest, DeletingErasesTheSlotAndAMalformedIndexIsIgnored)
{
    mIndex.used = {true, true, true};
    open();
    mLayout.commands.clear();
    act("ZooDeleted", 1);
    EXPECT_EQ(mSlots.cleared, (std::vector<unsigned int>{1}));
    EXPECT_EQ(mLayout.commands, (std::vector<std::string>{"hideSavingIcon()"}));

    for (char const* action : {"ZooDeleted", "ZooSelected"})
    {
        act(action, std::nullopt);
        act(action, 3);
    }
    act("Unknown", 0);
    EXPECT_EQ(mSlots.cleared.size(), 1u);
    EXPECT_TRUE(mSlots.loaded.empty());
    EXPECT_EQ(mFlow->getCurrentState()->getID(), QXGUIStateIDs::kMainMenu);
    ASSERT_EQ(mErrors.reports.size(), 4u);
    EXPECT_EQ(mErrors.reports[0], "Main menu: a zoo action without a slot index in \"IntValue\" is ignored.");
    EXPECT_EQ(mErrors.reports[1], "Main menu: slot 3 is not one of the 3 slots; the action is ignored.");
}
