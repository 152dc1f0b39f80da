// The hubs' movies on the sample disc, driven by the hub screens over the program's own GUI: the
// zoo hub's first visit lists the families as rows the player clicks, the reward shows and its OK
// leads on; the exhibit hub lists the sample exhibit's slots as rows whose buttons name their slot.
// Every command a screen sends is one its movie knows.
#include "flashkit/GFxEvent.h"
#include "flashkit/GFxMovieView.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXSaveGameSystem.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/MovieTestSupport.h"
#include "game/gui/QXUIManager.h"
#include "game/gui/screens/QXGUIExhibitHubListener.h"
#include "game/gui/screens/QXGUIListenerManager.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/gui/screens/QXGUIZooHubListener.h"
#include "game/gui/screens/QXViewingPenData.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXSettingManager.h"
#include "game/setting/QXZooData.h"
#include "game/setting/economy/QXEconomyManager.h"
#include "support/RecordingErrorHandler.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// Starts the whole program for each test, but with a rank updater and state machine of its own, so
// that a hub listener built in a test can be watched through flow.
class HubMoviesSampleDiscTest : public ::testing::Test
{
protected:
    // A fatal failure here also skips the test body, which matters because gui() dereferences the
    // UI manager without a check.
    void SetUp() override
    {
        ASSERT_NE(services.getUIManager(), nullptr);
        loadSlotZeroZoo(services);
    }
    // The state machine is a plain pointer from the factory and goes back to it here, while the
    // bus it was made with still exists and after the test's local listener is gone.
    void TearDown() override { QXGUIStateMachineFactory::destroyGUIStateMachine(flow); }
    IZKGUIManager& gui() const { return *services.getUIManager()->getGUIManager(); }
    GFxMovieView& movie(char const* layout) const { return layoutMovie(gui(), layout); }
    static std::string text(GFxMovieView const& view, char const* path) { return movieText(view, path); }
    // The movie's messages only wait in the queue after a click; the update delivers them, so a
    // test can check the outcome on its next line.
    void click(GFxMovieView& view, float x, float y)
    {
        clickMovie(view, x, y);
        bus.update();
    }
    // The leading :: is needed, since this member hides the free function of the same name.
    std::vector<std::string> movieReports() const { return ::movieReports(start.writer.lines); }

    // The services are built from start's parts, and everything below is built from the services,
    // so this order must stay.
    SampleDiscServices start;
    QXServiceLayer services{start.args, start.writer, start.factoryFactory, start.serviceFactory};
    IZKUMessageHandler& bus = services.getMessageHandler();
    QXGUIListenerManager& screens = *services.getListenerManager();
    QXGUIRankUpdater ranks{services.getEconomy(), services.getAnimalGameData(),
                           services.getAnimalGameData().getCurrentFamily()};
    QXGUIStateMachine* flow = QXGUIStateMachineFactory::createGUIStateMachine(bus);
    RecordingErrorHandler errors;
};
} // namespace

TEST_F(HubMoviesSampleDiscTest, TheZooHubsFirstVisitOffersTheFamiliesAsRowsAndTheRewardLeadsOn)
{
    QXGUIZooHubListener hub(bus, {gui(), services.getEconomy(), services.getAnimalGameData(),
                                  screens.getViewPreparer(), ranks, services.getZooData(), *flow,
                                  services.getSaveGameSystem(), services.getSaveGameSystem(), errors});
    // The state is set before activation, so that the hub comes up as on a first visit.
    flow->setCurrentState(QXGUIStateIDs::kZooHubFirst);
    hub.handleActivate();
    GFxMovieView& view = movie("ZooHub");
    EXPECT_EQ(text(view, "zooName"), "My Zoo");
    EXPECT_TRUE(view.GetVisible("context0")) << "the first visit's hint";
    EXPECT_FALSE(view.GetVisible("context1"));
    // A row's index is the number of x's after the f: "f" is row 0 and ten x's are row 10, the
    // eleventh.
    EXPECT_EQ(text(view, "families.f.label"), "Bears");
    EXPECT_FALSE(view.GetVisible("families.f.lockedtrue")) << "every family is free on the first visit";
    EXPECT_EQ(text(view, "families.fxxxxxxxxxx.label"), "Tapirs");
    EXPECT_FALSE(view.GetVisible("reward"));

    // The tapirs' row, the eleventh: the first column's sixth.
    click(view, 40 + 100, 100 + 200 + 17);
    // The click chooses the family at once, but the state stays at the first visit until the
    // reward is confirmed.
    EXPECT_EQ(services.getAnimalGameData().getCurrentFamily(), ZKStringToken("StrongHoofed"));
    EXPECT_EQ(flow->getCurrentState()->getID(), QXGUIStateIDs::kZooHubFirst);
    ASSERT_TRUE(view.GetVisible("reward"));
    EXPECT_EQ(text(view, "reward.text"),
              "Your zoo's first family: the tapirs! Their exhibit is ready for them.");

    // This click lands on the reward's OK, and only now does the flow move on to the family hub.
    click(view, 320, 290);
    EXPECT_EQ(flow->getCurrentState()->getID(), QXGUIStateIDs::kFamilyHub);
    // The streamed front() is evaluated only when the check fails, so it never runs on an empty
    // list.
    EXPECT_TRUE(movieReports().empty()) << movieReports().front();
}

TEST_F(HubMoviesSampleDiscTest, TheExhibitHubsRowsNameTheirSlotsAndTheOtherScreensFillTheirMovies)
{
    services.getAnimalGameData().setCurrentFamily(ZKStringToken("StrongHoofed"));
    QXViewingPenData pen;
    // The hub works on the listener manager's own slots, updater and selection; only the pen data,
    // the rank updater and the flow are the test's.
    QXGUIExhibitHubListener hub(*screens.getViewHandlerParams(),
                                {gui(), services.getAnimalGameData(), pen, ranks, *flow,
                                 *screens.getAnimalSlots(), *screens.getSlotUpdater(),
                                 *screens.getSlotSelection()});
    flow->setCurrentState(QXGUIStateIDs::kExhibitHubAdult);
    hub.handleActivate();
    GFxMovieView& view = movie("ExhibitHub");
    // Slots are named as the family rows are: "s" is slot 0 and "sx" is slot 1. Slot 0 starts out
    // highlighted.
    EXPECT_EQ(text(view, "slots.sx.name"), "Empty slot");
    EXPECT_TRUE(view.GetVisible("slots.s.highlight"));
    EXPECT_FALSE(view.GetVisible("slots.sx.highlight"));
    EXPECT_FALSE(view.GetVisible("nursery"));
    // The y of 180 is the list's top at 100, one row of 56 down to slot 1, and 24 into that row.
    click(view, 40 + 100, 100 + 56 + 24);
    EXPECT_EQ(flow->getCurrentState()->getID(), QXGUIStateIDs::kGalleryAdult)
        << "the empty slot 1 opens the gallery";
    EXPECT_EQ(hub.getSelectedSlot(), 1u);
    screens.getViewPreparer()->unprepareAnimalViewSetting();

    // The program's own family hub, tutorial hub and hint screen.
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateFamilyHubScreen));
    // From here on no listener is built by the test: the program's own answer the messages. The
    // texts are read straight after dispatchMessage, with no bus update between.
    EXPECT_EQ(text(movie("FamilyHub"), "family"), "Tapirs");
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::ShowHintScreen));
    EXPECT_FALSE(movie("HintScreen").GetVisible("backButton")) << "before the tutorial was seen";
    bus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateTutorialHubScreen));
    // The recorder must exist before the click, as it can only hear what is sent while it listens.
    // Expecting exactly one message also catches an exit that is sent twice.
    HeardMessages exited(bus, {QXMessageTypes::TutorialHubExited});
    click(movie("TutorialHub"), 540, 440);
    EXPECT_EQ(exited.types.size(), 1u);
    EXPECT_TRUE(movieReports().empty()) << movieReports().front();
}
