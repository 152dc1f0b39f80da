// The exhibit hub over the sample disc's new game, on the program's own slots, slot records and
// viewing pen, sending to a recording layout: the sample exhibit's slots, slot selection with the
// gallery's round trip, and the ways on.
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/gui/ScreenTestSupport.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIExhibitHubListener.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/setting/QXInstanceDataManager.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Runs the hub listener against the services built from the sample disc, with a test GUI manager
// that records the layout's commands. SetUp reads the GUID lists and builds the hub; open() puts
// the state machine in a state and activates the hub, and click() sends the layout's actions over
// the message bus, as the hub listens there. The tests then compare recorded commands, heard
// messages, the current state and the animal in the pen. Members initialise in declaration order,
// so start must precede services, and services whatever refers into it.
class ExhibitHubSampleDiscTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fatal checks, because the pointers are dereferenced below; a failure here skips the test
        // body, but TearDown still runs.
        ASSERT_NE(services.getListenerManager(), nullptr);
        ASSERT_NE(screens.getViewHandlerParams(), nullptr);
        ASSERT_NE(screens.getSlotUpdater(), nullptr);
        ASSERT_TRUE(instances.loadGameStartingInstancesConfig());
        instances.getEntityGUIDListForSetting(ZKStringToken("SampleExhibit"), exhibit);
        instances.getEntityGUIDListForSetting(QXInstanceDataManager::getGalleryRepositoryInstanceID(),
                                              gallery);
        // The family decides which exhibit the hub shows, so it is set before any test opens the
        // hub.
        services.getAnimalGameData().setCurrentFamily(ZKStringToken("StrongHoofed"));
        gui.layouts["ExhibitHub"] = &layout;
        // Built here and not as a plain member, since its arguments dereference pointers that have
        // to be checked first.
        hub.emplace(*screens.getViewHandlerParams(),
                    QXGUIExhibitHubListener::Services{gui, services.getAnimalGameData(), pen, ranks, *flow,
                                                      *screens.getAnimalSlots(), *screens.getSlotUpdater(),
                                                      *screens.getSlotSelection()});
    }
    void TearDown() override
    {
        // The hub holds a reference to the state machine, so it goes first. Resetting an empty
        // optional is harmless if SetUp stopped early.
        hub.reset();
        QXGUIStateMachineFactory::destroyGUIStateMachine(flow);
    }
    // Clears the recorded commands after the state change and before activation, so that
    // layout.commands holds what this opening sent and nothing older.
    void open(QXGUIStateIDs::QXGUIStateIDTypesEnum state)
    {
        flow->setCurrentState(state);
        layout.commands.clear();
        hub->handleActivate();
    }
    // Without a slot the map carries no slot property at all, which is different from sending slot
    // 0.
    void click(char const* action, std::optional<unsigned int> slot = std::nullopt)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map =
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        map->setProperty(kUIActionToken, ZKStringToken(action), kAllocBucketGeneral);
        if (slot)
            map->setProperty(kGUISlotIDToken, *slot, kAllocBucketGeneral);
        bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ExhibitHubGUIAction, map));
    }
    QXGUIStateIDs::QXGUIStateIDTypesEnum state() const { return flow->getCurrentState()->getID(); }

    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    IZKUMessageHandler& bus = services.getMessageHandler();
    QXGUIListenerManager& screens = *services.getListenerManager();
    QXInstanceDataManager& instances = services.getInstanceData();
    ScreenTestGUIManager gui;
    ScreenTestLayout layout;
    ScreenTestEconomy economy;
    QXGUIRankUpdater ranks{economy, services.getAnimalGameData(),
                           services.getAnimalGameData().getCurrentFamily()};
    QXViewingPenData pen;
    QXGUIStateMachine* flow = QXGUIStateMachineFactory::createGUIStateMachine(bus);
    std::optional<QXGUIExhibitHubListener> hub;
    std::vector<unsigned int> exhibit;
    std::vector<unsigned int> gallery;
};
} // namespace

TEST_F(ExhibitHubSampleDiscTest, OpeningShowsTheFamilysExhibitSlotsWithTheSelectedSlotsAnimalInThePen)
{
    // Guards exhibit[0] below. The setting lists three GUIDs, yet the hub shows two slots: the
    // first GUID's animal and an empty one.
    ASSERT_EQ(exhibit.size(), 3u);
    struct Case
    {
        QXGUIStateIDs::QXGUIStateIDTypesEnum state;
        char const* exhibit;
        char const* first; // the first command
    };
    // The same family leads to a different exhibit by state: the adult hub opens SampleExhibit,
    // the baby hub StrongHoofedNursery.
    for (Case const& c :
         {Case{QXGUIStateIDs::kExhibitHubAdult, "SampleExhibit", "setAnimalLayoutData(StrongHoofed,,)"},
          Case{QXGUIStateIDs::kExhibitHubBaby, "StrongHoofedNursery", "isNursery()"}})
    {
        // Made anew for each case and before open(), so the count of one covers this activation
        // alone.
        SentMaps inputMode(bus, {ZKAMsg::SetExclusiveInputMode});
        open(c.state);
        EXPECT_EQ(pen.getExhibitInstance(), ZKStringToken(c.exhibit));
        ASSERT_EQ(inputMode.sent.size(), 1u);
        EXPECT_EQ(inputMode.sent[0].second->getInt(kInputModeToken), 25);
        EXPECT_EQ(inputMode.sent[0].second->getInt(kPlayerIDToken), 0);
        ASSERT_FALSE(layout.commands.empty());
        EXPECT_EQ(layout.commands.front(), c.first);
        EXPECT_FALSE(screens.getViewPreparer()->getInstanceName().empty()) << "the pen holds an animal";
        // Ends this activation before the hub is opened again.
        hub->handleDeactivate();
    }
    open(QXGUIStateIDs::kExhibitHubAdult);
    // The whole sequence in order: slot 0 holds the animal, slot 1 is empty, and slot 0 is
    // selected without a click. The GUID is compared in its signed form.
    EXPECT_EQ(layout.commands,
              (std::vector<std::string>{
                  "setAnimalLayoutData(StrongHoofed,,)", "setTokenCount(0,0)",
                  "addExhibitAnimal(,,0," + std::to_string(static_cast<int>(exhibit[0])) + ",false)",
                  "addEmptySlot({id:UI_EMPTY_SLOT},,false,false,,)", "setSelectedSlot(0)", "updateUI()"}));
}

// An empty slot opens the gallery; the animal chosen there comes back into that slot, which stays
// selected. A slot the exhibit does not have is refused with a report.
TEST_F(ExhibitHubSampleDiscTest, AnEmptySlotIsFilledThroughTheGalleryAndAbsentSlotsAreRefused)
{
    ASSERT_EQ(gallery.size(), 1u);
    open(QXGUIStateIDs::kExhibitHubAdult);
    HeardMessages galleryOpened(bus, {QXMessageTypes::ActivateAnimalGalleryScreen});
    // Remembers how many lines the log already has, so that only those written by the two clicks
    // are searched.
    std::size_t const reports = start.writer.lines.size();
    // One click names no slot and the next names slot 2, past the last slot, 1. Each must leave
    // the state alone and add one report, hence the count of two.
    click("SlotSelected");
    click("SlotSelected", 2u);
    EXPECT_EQ(state(), QXGUIStateIDs::kExhibitHubAdult);
    EXPECT_TRUE(galleryOpened.types.empty());
    std::vector<std::string> const refused(start.writer.lines.begin() + static_cast<long>(reports),
                                           start.writer.lines.end());
    EXPECT_EQ(std::ranges::count_if(refused, [](std::string const& line)
                                    { return line.find("Exhibit hub: no slot") != std::string::npos; }),
              2);

    click("SlotSelected", 1u);
    EXPECT_EQ(state(), QXGUIStateIDs::kGalleryAdult);
    EXPECT_EQ(galleryOpened.types.size(), 1u);
    EXPECT_FALSE(hub->isActive());

    // Plays the gallery's part: the transition back, then the chosen animal's GUID. The message
    // names no slot, so the animal landing in slot 1 shows that the selection outlived the trip.
    flow->doTransition(QXGUITransitionEvents::kSavedZooOrItemChosen);
    bus.dispatchMessage(ZKUIntMessage(QXMessageTypes::SetAnimalInSlot, gallery[0]));
    open(QXGUIStateIDs::kExhibitHubAdult);
    EXPECT_EQ(screens.getAnimalSlots()->getSlotAt(1).getID(), gallery[0]);
    EXPECT_NE(std::ranges::find(layout.commands, "setSelectedSlot(1)"), layout.commands.end());
}

TEST_F(ExhibitHubSampleDiscTest, PlayEmptiesThePenForTheTutorialCheckAndBackLeadsToTheFamilyHub)
{
    struct Case
    {
        char const* action;
        QXGUIStateIDs::QXGUIStateIDTypesEnum state;
        unsigned int activation;
        bool penEmptied;
    };
    // Both actions close the GUI before activating the next screen, but only play empties the pen;
    // back leaves the animal there.
    for (Case const& c :
         {Case{"playClicked", QXGUIStateIDs::kCheckTutorialViewedAdult,
               QXMessageTypes::ActivateTutorialHubScreen, true},
          Case{"backClicked", QXGUIStateIDs::kFamilyHub, QXMessageTypes::ActivateFamilyHubScreen, false}})
    {
        open(QXGUIStateIDs::kExhibitHubAdult);
        click("SlotSelected", 0u);
        // Starts listening after the slot click, so the exact list holds just what the action
        // caused.
        HeardMessages heard(bus, {c.activation, ZKUIMessageVals::CloseGUI});
        click(c.action);
        EXPECT_EQ(state(), c.state) << c.action;
        EXPECT_EQ(heard.types, (std::vector<unsigned int>{ZKUIMessageVals::CloseGUI, c.activation}))
            << c.action;
        EXPECT_EQ(screens.getViewPreparer()->getInstanceName().empty(), c.penEmptied) << c.action;
        EXPECT_EQ(hub->getSelectedSlot(), 0u) << c.action;
        // Clears the pen after the checks, so the animal that back leaves behind does not outlast
        // its case.
        screens.getViewPreparer()->unprepareAnimalViewSetting();
    }
}
