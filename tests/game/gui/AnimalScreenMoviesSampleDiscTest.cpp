// The animal screens' movies on the sample disc, driven by the screens over the program's own GUI:
// the gallery's rows with the catalog's star animal bought and put into the slot, the info screen
// of the exhibit's animal, and the species cards with the locked card bought. Every command a
// screen sends is one its movie knows.
#include "flashkit/GFxEvent.h"
#include "flashkit/GFxMovieView.h"
#include "game/gui/AnimalScreensTestSupport.h"
#include "game/gui/MovieTestSupport.h"
#include "game/gui/QXUIManager.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIAnimalGalleryListener.h"
#include "game/gui/screens/QXGUIAnimalInfoScreenListener.h"
#include "game/gui/screens/QXGUIExhibitHubListener.h"
#include "game/gui/screens/QXGUIFernwoldCardsListener.h"
#include "game/photo/QXNullAnimalExporter.h"
#include "ui/IZKGUIManager.h"
#include "ui/ZKFlashMovieLayout.h"

#include <algorithm>
#include <iterator>

namespace
{
class AnimalScreenMoviesSampleDiscTest : public AnimalScreensTest
{
protected:
    void SetUp() override
    {
        AnimalScreensTest::SetUp();
        ASSERT_NE(services.getUIManager(), nullptr);
        ASSERT_NE(screens.getInfoScreenUpdater(), nullptr);
    }
    IZKGUIManager& realGUI() const { return *services.getUIManager()->getGUIManager(); }
    GFxMovieView& movie(char const* layout) const { return layoutMovie(realGUI(), layout); }
    static std::string text(GFxMovieView const& view, char const* path) { return movieText(view, path); }
    void click(GFxMovieView& view, float x, float y)
    {
        clickMovie(view, x, y);
        bus.update();
    }
    std::vector<std::string> movieReports() const { return ::movieReports(start.writer.lines); }
};
} // namespace

// The exhibit's animal, the family's free places and the catalog's star animal at its price; its
// row buys it and puts it into the exhibit hub's slot.
TEST_F(AnimalScreenMoviesSampleDiscTest, TheGallerysStarAnimalIsBoughtAndPutIntoTheSlot)
{
    QXNullAnimalExporter exporter;
    pen.setExhibitInstance(ZKStringToken("SampleExhibit"));
    QXGUIAnimalGalleryListener gallery(bus, {realGUI(), instances, exporter, pen, *screens.getSlotUpdater(),
                                             animals, ranks, *flow, economy,
                                             screens.getViewHandlerParams()->errors});
    earnTokens(2);
    flow->setCurrentState(QXGUIStateIDs::kGalleryAdult);
    gallery.handleActivate();
    GFxMovieView& view = movie("AnimalGallery");
    EXPECT_EQ(text(view, "tokens"), "2");
    EXPECT_EQ(text(view, "list.rx.price"), "2") << "the star animal after the exhibit's own, at its price";
    EXPECT_TRUE(view.GetVisible("free.p"));
    HeardMessages heard(bus, {QXMessageTypes::SetAnimalInSlot, QXMessageTypes::ActivateExhibitHubScreen});

    click(view, 40 + 180, 80 + 58 + 26);
    EXPECT_EQ(economy.getTokenUnlocksAvailable(), 0u);
    EXPECT_TRUE(economy.getUnlockManager().isUnlocked(ZKIdentifier(ZKStringToken("StrongHoofedStarAnimal"))));
    EXPECT_EQ(heard.types, (std::vector<unsigned int>{QXMessageTypes::SetAnimalInSlot,
                                                      QXMessageTypes::ActivateExhibitHubScreen}));
    EXPECT_EQ(flow->getCurrentState()->getID(), QXGUIStateIDs::kExhibitHubAdult);
    EXPECT_TRUE(movieReports().empty()) << movieReports().front();
    screens.getViewPreparer()->unprepareAnimalViewSetting();
}

TEST_F(AnimalScreenMoviesSampleDiscTest, TheInfoScreenShowsTheAnimalAndItsBackButtonLeads)
{
    addAnimal({90001, u"Moss", 7});
    QXGUIAnimalInfoScreenListener info(*screens.getViewHandlerParams(), *screens.getInfoScreenUpdater(),
                                       *flow);
    flow->setCurrentState(QXGUIStateIDs::kInfoHubAdult);
    info.processMessage(ZKUIntMessage(QXMessageTypes::ActivateAnimalInfoScreen, 90001u));
    GFxMovieView& view = movie("AnimalInfoScreen");
    EXPECT_EQ(text(view, "name"), "Moss");
    EXPECT_EQ(text(view, "hearts"), "7");
    EXPECT_FALSE(view.GetVisible("star"));
    click(view, 540, 440);
    EXPECT_EQ(flow->getCurrentState()->getID(), QXGUIStateIDs::kExhibitHubAdult);
    EXPECT_FALSE(info.isActive());
    EXPECT_TRUE(movieReports().empty()) << movieReports().front();
    screens.getViewPreparer()->unprepareAnimalViewSetting();
}

TEST_F(AnimalScreenMoviesSampleDiscTest, TheCardDeckShowsBothCardsAndBuysTheLockedOne)
{
    QXGUI3DAnimalViewHandlerParams const& params = *screens.getViewHandlerParams();
    QXGUIFernwoldCardsListener cards(params, {realGUI(), unlocks, economy, animals, ranks, *flow});
    params.preparer.setCurrentFamily(ZKStringToken("StrongHoofed"));
    params.preparer.prepareAnimalViewSetting();
    flow->setCurrentState(QXGUIStateIDs::kFernwoldGalleryAdult);
    earnTokens(3);
    cards.processMessage(ZKUMessage(QXMessageTypes::LoadFernwoldAchievements));
    GFxMovieView& view = movie("FernwoldCards");
    EXPECT_EQ(text(view, "banner"), "Tapirs");
    EXPECT_EQ(text(view, "deck.cx.price"), "3") << "the mountain tapir's card is locked at its price";
    click(view, 40 + 140 + 60, 70 + 30);
    EXPECT_EQ(economy.getTokenUnlocksAvailable(), 0u);
    EXPECT_FALSE(view.GetVisible("detail.locked"));
    EXPECT_EQ(text(view, "detail.fact0"), "Strong-hoofed animals Endangered map_mountain.gfx");
    EXPECT_EQ(text(view, "detail.fact3"), " They live high in the cloud forest. ");
    EXPECT_TRUE(movieReports().empty()) << movieReports().front();
    params.preparer.unprepareAnimalViewSetting();
}

// The exhibit hub's info and gallery buttons lead to the program's own info screen, showing the
// selected slot's animal, and to its gallery.
TEST_F(AnimalScreenMoviesSampleDiscTest, TheExhibitHubsInfoAndGalleryButtonsOpenTheAnimalScreens)
{
    QXGUIExhibitHubListener hub(*screens.getViewHandlerParams(),
                                {realGUI(), animals, pen, ranks, *flow, *screens.getAnimalSlots(),
                                 *screens.getSlotUpdater(), *screens.getSlotSelection()});
    flow->setCurrentState(QXGUIStateIDs::kExhibitHubAdult);
    hub.handleActivate();
    ZKURefCountedPtr<IZKPropertyMap> const animal = screens.getAnimalSlots()->getSlotAt(0).getData();
    ASSERT_TRUE(animal);
    click(movie("ExhibitHub"), 430, 360);
    EXPECT_EQ(flow->getCurrentState()->getID(), QXGUIStateIDs::kInfoHubAdult);
    EXPECT_TRUE(screens.getInfoScreenUpdater()->isOpen());
    EXPECT_EQ(text(movie("AnimalInfoScreen"), "hearts"),
              std::to_string(animal->getInt(kHeartsTotalToken, 0)));
    screens.getInfoScreenUpdater()->setAnimalInfoScreenVisibleState(false);

    flow->setCurrentState(QXGUIStateIDs::kExhibitHubAdult);
    hub.handleActivate();
    click(movie("ExhibitHub"), 550, 360);
    EXPECT_EQ(flow->getCurrentState()->getID(), QXGUIStateIDs::kGalleryAdult);
    EXPECT_FALSE(hub.isActive());
    EXPECT_EQ(text(movie("AnimalGallery"), "list.rx.price"), "2")
        << "the program's gallery lists the star animal";
    EXPECT_TRUE(movieReports().empty()) << movieReports().front();
    screens.getViewPreparer()->unprepareAnimalViewSetting();
}
