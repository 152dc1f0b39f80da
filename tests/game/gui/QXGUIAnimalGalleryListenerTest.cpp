// The animal gallery over the sample disc's new game: what it lists in the exhibit and nursery
// contexts, where each choice leads, and star animals bought with tokens.
#include "game/gui/screens/QXGUIAnimalGalleryListener.h"
#include "game/gui/AnimalScreensTestSupport.h"
#include "game/photo/QXNullAnimalExporter.h"

#include <algorithm>

namespace
{
// Runs the listener against the screens and services of the base fixture. A test opens the gallery
// in a given flow state, sends it actions as the movie would, and then looks at three results: the
// commands recorded by the layout, the messages heard on the bus and the state the flow has
// reached.
class QXGUIAnimalGalleryListenerTest : public AnimalScreensTest
{
protected:
    void SetUp() override
    {
        // Goes first, because the lines after it use the screens, the flow and the other parts of
        // the base fixture.
        AnimalScreensTest::SetUp();
        gui.layouts["AnimalGallery"] = &layout;
        pen.setExhibitInstance(ZKStringToken("SampleExhibit"));
        // The optional puts off construction to this point, when the layout is registered and the
        // services exist.
        gallery.emplace(bus, QXGUIAnimalGalleryListener::Services{
                                 gui, instances, exporter, pen, *screens.getSlotUpdater(), animals, ranks,
                                 *flow, economy, screens.getViewHandlerParams()->errors});
    }
    void TearDown() override
    {
        // The listener refers to the bus and the services, so it has to go before the base takes
        // them down.
        gallery.reset();
        AnimalScreensTest::TearDown();
    }
    void open(QXGUIStateIDs::QXGUIStateIDTypesEnum where)
    {
        // The state is set before the message, as the listener chooses its context, such as adult
        // or baby, from the flow when it is activated.
        flow->setCurrentState(where);
        // Drops what earlier steps recorded, so that the first command in the list is the first of
        // this opening.
        layout.commands.clear();
        gallery->processMessage(ZKUMessage(QXMessageTypes::ActivateAnimalGalleryScreen));
    }
    void choose(char const* action, std::optional<unsigned int> slot = std::nullopt)
    {
        act(QXMessageTypes::AnimalGalleryGUIAction, action, slot);
    }
    long count(char const* name) const
    {
        // Matches from the start of the command and includes the bracket, so a command whose name
        // merely begins with the same letters is not counted.
        return std::ranges::count_if(layout.commands, [name](std::string const& command)
                                     { return command.rfind(std::string(name) + "(", 0) == 0; });
    }

    // The element at index of a recorded command's arguments.
    static std::string field(std::string const& command, unsigned long index)
    {
        std::string rest = command.substr(command.find('(') + 1);
        // Each pass cuts off one element with its comma. For
        // "addGalleryItem(,,,true,false,true,Comet" index 5 leaves "true,Comet" and the result is
        // "true". The arguments before the one wanted must hold no comma in their text.
        for (; index > 0; --index)
            rest = rest.substr(rest.find(',') + 1);
        return rest.substr(0, rest.find_first_of(",)"));
    }

    QXNullAnimalExporter exporter;
    ScreenTestLayout layout;
    // Declared after the exporter and the layout it works with, so it would also be destroyed
    // before them.
    std::optional<QXGUIAnimalGalleryListener> gallery;
};
} // namespace

TEST_F(QXGUIAnimalGalleryListenerTest, OpeningListsOwnAnimalsThenEmptyPlacesThenStarAnimals)
{
    addAnimal({90001, u"Moss", 4});
    struct Case
    {
        QXGUIStateIDs::QXGUIStateIDTypesEnum state;
        std::vector<std::string> head; // the commands before the records
        char const* banner;
    };
    // The nursery differs from the adult gallery in two ways: an extra isNursery command after the
    // context, and the banner for babies.
    for (Case const& c : {Case{QXGUIStateIDs::kGalleryAdult,
                               {"setCurrentContext", "setAnimalLayoutData", "setTokenCount"},
                               "{id:AN_STRONGHOOFED_BANNER}"},
                          Case{QXGUIStateIDs::kGalleryBaby,
                               {"setCurrentContext", "isNursery", "setAnimalLayoutData", "setTokenCount"},
                               "{id:AN_STRONGHOOFED_BABIES}"}})
    {
        // Has to listen before the gallery opens, since the input mode is sent during the opening.
        SentMaps inputMode(bus, {ZKAMsg::SetInputMode});
        open(c.state);
        ASSERT_EQ(inputMode.sent.size(), 1u);
        EXPECT_EQ(inputMode.sent[0].second->getInt(kInputModeToken), 25);
        std::vector<std::string> const sent = names(layout.commands);
        // Stops the test here if too little was sent; the comparison with the head and the look at
        // the last two commands would otherwise read outside the list.
        ASSERT_GT(sent.size(), c.head.size() + 2);
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), sent.begin())) << c.banner;
        EXPECT_EQ(layout.commands.front(), "setCurrentContext(0)");
        EXPECT_NE(std::ranges::find(layout.commands,
                                    "setAnimalLayoutData(StrongHoofed,," + std::string(c.banner) + ")"),
                  layout.commands.end());
        EXPECT_EQ(sent[sent.size() - 2], "setNewAnimalText");
        EXPECT_EQ(layout.commands.back(), "updateUI()");
        EXPECT_EQ(count("showImportButton"), 0) << "the console exports nothing";
        // Own animals, then empty places, then star animals (element 5 of a gallery item).
        std::vector<int> kinds;
        // Turns the commands into 0 for an own animal, 1 for an empty place and 2 for a star
        // animal, and skips the rest. The right order, such as 0 0 1 1 2, is then simply a sorted
        // list.
        for (std::string const& command : layout.commands)
        {
            std::string const name = command.substr(0, command.find('('));
            if (name == "addEmptyGallerySlot")
                kinds.push_back(1);
            else if (name == "addGalleryItem")
                kinds.push_back(field(command, 5) == "true" ? 2 : 0);
        }
        EXPECT_TRUE(std::ranges::is_sorted(kinds)) << c.banner;
        EXPECT_EQ(std::ranges::count(kinds, 2), 1) << "the catalog's star animal";
        EXPECT_GE(count("addGalleryItem"), 1);
        // Closes the gallery so that the next case opens it afresh.
        gallery->handleDeactivate();
    }
}

// Each choice leads where the screen flow says; the animal chosen for the slot goes to the hub
// before the hub opens, and the selection survives only a visit to the info screen or the editor.
TEST_F(QXGUIAnimalGalleryListenerTest, ChoicesLeadOnThroughTheScreenFlow)
{
    // An own animal and a star animal, because browsing treats them differently: the star animal
    // leads to the info screen, the own one to the editor.
    addAnimal({90001, u"Moss", 4});
    addAnimal({90002, u"Comet", 9, true});
    struct Case
    {
        QXGUIStateIDs::QXGUIStateIDTypesEnum from;
        // The animal selected before the gallery opens, 0 for none. It makes a difference on
        // leaving: "newClicked" passes it on to the editor, and going back drops it.
        unsigned int selectedBefore;
        char const* action;
        std::optional<unsigned int> slot;
        QXGUIStateIDs::QXGUIStateIDTypesEnum to;
        // In the order expected on the bus, so a hub opened before it gets its animal fails the
        // case.
        std::vector<unsigned int> sent;
        unsigned int selectedAfter;
    };
    unsigned int const inSlot = QXMessageTypes::SetAnimalInSlot;
    unsigned int const hub = QXMessageTypes::ActivateExhibitHubScreen;
    unsigned int const edit = QXMessageTypes::SetAnimalReEditID;
    unsigned int const editor = QXMessageTypes::ActivateAnimalEditor;
    unsigned int const infoScreen = QXMessageTypes::ActivateAnimalInfoScreen;
    for (Case const& c : {
             // Slot 0 stands for no animal: choosing it opens the editor without sending an animal
             // to edit and clears the selection of 90001. "newClicked" opens the same editor but
             // sends 90001 first and keeps it selected.
             Case{QXGUIStateIDs::kGalleryAdult,
                  0,
                  "GallerySlotSelected",
                  90001u,
                  QXGUIStateIDs::kExhibitHubAdult,
                  {inSlot, hub},
                  0},
             Case{QXGUIStateIDs::kGalleryAdult,
                  90001,
                  "backClicked",
                  {},
                  QXGUIStateIDs::kExhibitHubAdult,
                  {inSlot, hub},
                  0},
             Case{QXGUIStateIDs::kGalleryAdult,
                  90001,
                  "GallerySlotSelected",
                  0u,
                  QXGUIStateIDs::kEditorGalleryAdult,
                  {editor},
                  0},
             Case{QXGUIStateIDs::kGalleryAdult,
                  90001,
                  "newClicked",
                  {},
                  QXGUIStateIDs::kEditorGalleryAdult,
                  {edit, editor},
                  90001},
             Case{QXGUIStateIDs::kGalleryBrowse,
                  0,
                  "GallerySlotSelected",
                  90002u,
                  QXGUIStateIDs::kInfoBrowse,
                  {infoScreen},
                  90002},
             Case{QXGUIStateIDs::kGalleryBrowse,
                  0,
                  "GallerySlotSelected",
                  90001u,
                  QXGUIStateIDs::kEditorBrowse,
                  {edit, editor},
                  90001},
             Case{QXGUIStateIDs::kGalleryBrowse,
                  90001,
                  "backClicked",
                  {},
                  QXGUIStateIDs::kFamilyHub,
                  {QXMessageTypes::ActivateFamilyHubScreen},
                  0},
         })
    {
        std::string const name = std::string(c.action) + " " + std::to_string(c.slot.value_or(0));
        // Sets the selection by message, the way it reaches the listener from other screens, and
        // before the opening that makes use of it.
        bus.dispatchMessage(ZKUGUIDMessage(QXMessageTypes::SetEditedAnimalID, c.selectedBefore));
        open(c.from);
        // Created after the opening, so only messages caused by the choice are recorded. Types
        // outside this list go unheard, so the list has to name each type a case expects.
        HeardMessages heard(bus,
                            {inSlot, hub, edit, editor, infoScreen, QXMessageTypes::ActivateFamilyHubScreen});
        SentMaps guids(bus, {edit});
        choose(c.action, c.slot);
        EXPECT_EQ(state(), c.to) << name;
        EXPECT_EQ(heard.types, c.sent) << name;
        EXPECT_FALSE(gallery->isActive()) << name;
        EXPECT_EQ(gallery->getSelectedGUID(), c.selectedAfter) << name;
        // Runs only for the cases that send an animal to the editor. The GUID is that of the
        // animal selected before, or the one just chosen if there was none: 90001 in both.
        for (auto const& sent : guids.sent)
            EXPECT_EQ(sent.second->getUnsignedInt(kGUIDToken),
                      c.selectedBefore == 0 ? c.slot.value_or(0) : c.selectedBefore)
                << name;
        screens.getViewPreparer()->unprepareAnimalViewSetting();
    }
}

// Reopening after a visit to the editor puts the focus back on the animal chosen.
TEST_F(QXGUIAnimalGalleryListenerTest, TheSelectedAnimalIsFocusedOnReopening)
{
    addAnimal({90001, u"Moss", 4});
    // The selection has to be known before the opening, because the focus command is sent while
    // the gallery is being listed.
    bus.dispatchMessage(ZKUGUIDMessage(QXMessageTypes::SetEditedAnimalID, 90001u));
    open(QXGUIStateIDs::kGalleryAdult);
    // The list is cleared on opening, so the one command found belongs to this opening.
    EXPECT_EQ(std::ranges::count(layout.commands, "setFocusOnGalleryItem(90001)"), 1);
}

// One token short buys nothing and leaves the star animal locked, and a locked star animal cannot go
// into the slot; with the full price it is bought, and then chosen.
TEST_F(QXGUIAnimalGalleryListenerTest, AStarAnimalIsBoughtOnlyWithItsFullPrice)
{
    // The price of 5 is set against 4 tokens first and 5 later, so the two halves of the test
    // stand on either side of the limit.
    addPricedUnlock("TestStarUnlock", 5);
    addAnimal({90002, u"Comet", 9, true, "TestStarUnlock"});
    earnTokens(4);
    open(QXGUIStateIDs::kGalleryAdult);
    // Reads as locked, not new, a star animal, with 9 hearts and a price of 5.
    EXPECT_EQ(std::ranges::count_if(
                  layout.commands,
                  [](std::string const& command) {
                      return command.find("addGalleryItem(,,,true,false,true,Comet,9,,0,5,90002,false)") !=
                             std::string::npos;
                  }),
              1)
        << "listed locked at its price";
    // Remembers how many reports exist, so that those from starting the game stay out of the
    // comparison.
    std::size_t const reports = start.writer.lines.size();
    HeardMessages heard(bus, {QXMessageTypes::SetAnimalInSlot, QXMessageTypes::ActivateExhibitHubScreen});
    // The refused purchase makes no report; the one line expected further down comes from the
    // attempt to select the animal.
    choose("GallerySlotUnlocked", 90002u);
    choose("GallerySlotSelected", 90002u);
    // Still 4, so a refused purchase does not take part of the price.
    EXPECT_EQ(economy.getTokenUnlocksAvailable(), 4u);
    EXPECT_FALSE(economy.getUnlockManager().isUnlocked(ZKIdentifier(ZKStringToken("TestStarUnlock"))));
    EXPECT_TRUE(heard.types.empty());
    EXPECT_EQ(state(), QXGUIStateIDs::kGalleryAdult);
    EXPECT_EQ(reportsSince(reports),
              (std::vector<std::string>{"Animal gallery: animal 90002 is still locked; ignored."}));

    // 4 + 1 = 5 tokens, exactly the price; the 0 left afterwards shows that the full price was
    // taken once.
    earnTokens(1);
    choose("GallerySlotUnlocked", 90002u);
    EXPECT_EQ(economy.getTokenUnlocksAvailable(), 0u);
    // The same choice that was refused before now goes through. The recorder was still empty, so
    // the two messages compared next both come from it.
    choose("GallerySlotSelected", 90002u);
    EXPECT_EQ(heard.types, (std::vector<unsigned int>{QXMessageTypes::SetAnimalInSlot,
                                                      QXMessageTypes::ActivateExhibitHubScreen}));
    EXPECT_EQ(state(), QXGUIStateIDs::kExhibitHubAdult);
}

TEST_F(QXGUIAnimalGalleryListenerTest, UnknownAnimalsAndActionsAreIgnored)
{
    addAnimal({90001, u"Moss", 4});
    open(QXGUIStateIDs::kGalleryAdult);
    std::size_t const reports = start.writer.lines.size();
    // Takes the count from the running game instead of assuming zero, so the test does not depend
    // on what the sample game starts with.
    unsigned int const tokens = economy.getTokenUnlocksAvailable();
    // Of the six inputs this is the one that gets a report: it asks for an animal that the gallery
    // does not have. The others are dropped without a word.
    choose("GallerySlotSelected", 777u);
    choose("GallerySlotUnlocked", 0u);
    // 90001 is an own animal with nothing to unlock, so the request must cost no tokens.
    choose("GallerySlotUnlocked", 90001u);
    choose("noSuchAction");
    // An action without a name and, after it, a message without a map check that the listener
    // copes with missing data before it looks for an action.
    choose(nullptr);
    bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::AnimalGalleryGUIAction, nullptr));
    EXPECT_EQ(state(), QXGUIStateIDs::kGalleryAdult);
    EXPECT_TRUE(gallery->isActive());
    EXPECT_EQ(gallery->getSelectedGUID(), 0u);
    EXPECT_EQ(economy.getTokenUnlocksAvailable(), tokens);
    EXPECT_EQ(reportsSince(reports),
              (std::vector<std::string>{"Animal gallery: animal 777 is not in the gallery; ignored."}));
}
