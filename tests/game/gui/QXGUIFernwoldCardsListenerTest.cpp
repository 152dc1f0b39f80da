// The species cards of the sample disc's strong-hoofed family: the deck, a locked card bought
// with tokens when picked (never with one token too few), and the template handed to the editor.
#include "game/gui/screens/QXGUIFernwoldCardsListener.h"
#include "game/animal/QXAnimalTemplate.h"
#include "game/gui/AnimalScreensTestSupport.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"

#include <algorithm>

namespace
{
// Wires the card listener to a recording layout and sets up the strong-hoofed family, so a test
// can load the deck, pick cards over the bus and read back the commands the layout received.
class QXGUIFernwoldCardsListenerTest : public AnimalScreensTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because the listener is built from the fixture's shared
        // services.
        AnimalScreensTest::SetUp();
        gui.layouts["FernwoldCards"] = &layout;
        QXGUI3DAnimalViewHandlerParams const& params = *screens.getViewHandlerParams();
        cards.emplace(params,
                      QXGUIFernwoldCardsListener::Services{gui, unlocks, economy, animals, ranks, *flow});
        // The family is chosen before the view setting is prepared. It is the same family whose
        // templates the editor test looks up for its expected ids.
        params.preparer.setCurrentFamily(ZKStringToken("StrongHoofed"));
        params.preparer.prepareAnimalViewSetting();
        // The flow is placed by hand in the gallery's state, from which confirming or leaving
        // moves on to the editor's gallery.
        flow->setCurrentState(QXGUIStateIDs::kFernwoldGalleryAdult);
    }
    void TearDown() override
    {
        // Taken down in the reverse of the set-up: first the prepared setting, then the listener,
        // and last the base fixture whose services the listener was given.
        screens.getViewPreparer()->unprepareAnimalViewSetting();
        cards.reset();
        AnimalScreensTest::TearDown();
    }
    void load()
    {
        // Clearing first means the commands left afterwards belong to this load alone. The message
        // is handed straight to the listener, not sent over the bus.
        layout.commands.clear();
        cards->processMessage(ZKUMessage(QXMessageTypes::LoadFernwoldAchievements));
    }
    void pick(int card)
    {
        // The card index is stored as a signed int, so a test can also send a negative one.
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kFernwoldAnimalSpeciesToken, card, kAllocBucketGeneral);
        layout.commands.clear();
        bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::FernwoldAnimalSpeciesSelected, map));
    }
    bool mountainUnlocked() const
    {
        // Asks the economy's unlock manager, not the listener or the layout, so the purchase
        // itself is what gets checked.
        return economy.getUnlockManager().isUnlocked(ZKIdentifier(ZKStringToken("StrongHoofedMountainCard")));
    }

    ScreenTestLayout layout;
    // Optional so that it can be built after the base set-up and destroyed before the base
    // tear-down.
    std::optional<QXGUIFernwoldCardsListener> cards;
};
} // namespace

TEST_F(QXGUIFernwoldCardsListenerTest, TheDeckListsEveryTemplateOfTheFamilyWithItsLockAndPrice)
{
    // Listens from before the first load, so the count at the end covers both loads.
    HeardMessages opened(bus, {ZKUIMessageVals::OpenGUI});
    load();
    EXPECT_TRUE(cards->isActive());
    EXPECT_EQ(names(layout.commands),
              (std::vector<std::string>{"addAnimalMenuItem", "addAnimalMenuItem", "setAnimalLayoutData",
                                        "setTokenCount", "updateUI"}));
    // Stops the test here if the count is off, since the lines below index into the commands.
    ASSERT_EQ(layout.commands.size(), 5u);
    // The first card is free: index 0, not locked, price 0 and no unlock name. The second is index
    // 1, locked, at price 3, and names the unlock that buys it.
    EXPECT_TRUE(layout.commands[0].ends_with(",0,false,,0,false,)")) << layout.commands[0];
    EXPECT_TRUE(layout.commands[1].ends_with(",1,true,,3,false,StrongHoofedMountainCard)"))
        << layout.commands[1];
    EXPECT_EQ(layout.commands[2], "setAnimalLayoutData(StrongHoofed,,{id:AN_TAPIR_GROUP})");
    // Marking the layout open by hand makes the second load find it open, so the single open
    // message counted is the first load's.
    layout.open = true;
    load();
    EXPECT_EQ(opened.types.size(), 1u) << "an open deck is not opened again";
}

// Picking the locked card buys it first when the tokens suffice; its details are shown either way.
TEST_F(QXGUIFernwoldCardsListenerTest, PickingALockedCardBuysItOnlyWithEnoughTokens)
{
    load();
    struct Case
    {
        unsigned int tokens;
        bool unlocked;
        unsigned int left;
    };
    // Both cases share one economy, so their order matters: 2 tokens fall short of the price of 3
    // and stay, then 1 more makes 3, which buys the card and leaves 0.
    for (Case const& c : {Case{2, false, 2}, Case{1, true, 0}})
    {
        earnTokens(c.tokens);
        pick(1);
        EXPECT_EQ(mountainUnlocked(), c.unlocked) << c.tokens;
        EXPECT_EQ(economy.getTokenUnlocksAvailable(), c.left) << c.tokens;
        ASSERT_EQ(layout.commands.size(), 5u) << c.tokens;
        EXPECT_EQ(layout.commands[0],
                  "addCardFact({id:AN_STRONGHOOFED_NAME},{id:AN_MTAPIR_POPULATION},map_mountain.gfx,1)");
        EXPECT_EQ(layout.commands[1], "addCardFact(,,scale_tapir.gfx,2)");
        EXPECT_EQ(layout.commands[2], "addCardFact(,{id:AN_STRONGHOOFED_MOUNTAIN_FACT1},,0)");
        EXPECT_EQ(layout.commands[3], "addCardFact(,{id:AN_MTAPIR_FACT2},,0)");
        EXPECT_TRUE(layout.commands[4].starts_with("loadCardDetail(")) << layout.commands[4];
        // The locked flag in the details is already "false" in the case that buys, so the purchase
        // has to come before the details are sent.
        EXPECT_TRUE(
            layout.commands[4].ends_with(std::string(",1,2,") + (c.unlocked ? "false" : "true") + ",,1)"))
            << layout.commands[4];
        // The card is remembered as the last one even when the tokens did not suffice.
        EXPECT_EQ(cards->getLastCard(), 1u);
    }
}

TEST_F(QXGUIFernwoldCardsListenerTest, ACardTheDeckDoesNotHaveBuysNothing)
{
    load();
    // Nine tokens are well above the price of 3, so a refusal cannot come from a lack of tokens.
    earnTokens(9);
    std::size_t const reports = start.writer.lines.size();
    // The deck has the indices 0 and 1, so 2 is just past its end and -1 just before its start.
    for (int const card : {2, -1})
        pick(card);
    EXPECT_TRUE(layout.commands.empty());
    EXPECT_FALSE(mountainUnlocked());
    EXPECT_EQ(economy.getTokenUnlocksAvailable(), 9u);
    EXPECT_EQ(reportsSince(reports),
              (std::vector<std::string>{"Species cards: no card 2 in the family's deck; ignored.",
                                        "Species cards: no card -1 in the family's deck; ignored."}));
}

// Confirming hands the last card's template to the editor; leaving hands it none.
TEST_F(QXGUIFernwoldCardsListenerTest, TheEditorGetsTheChosenTemplateOrNone)
{
    QXAnimalGameData::Templates const& deck =
        animals.getAnimalTemplateListByFamilyName(ZKStringToken("StrongHoofed"));
    ASSERT_EQ(deck.size(), 2u);
    unsigned int const mountain = deck[1]->getTemplateInstanceData()->getUnsignedInt(kGUIDToken);
    // Leaving is expected to send 0, so the chosen template's id must differ from 0 for the two
    // cases to be told apart.
    ASSERT_NE(mountain, 0u);
    struct Case
    {
        unsigned int message;
        unsigned int guid;
    };
    for (Case const& c :
         {Case{QXMessageTypes::FernwoldTemplateIDSelected, mountain}, Case{QXMessageTypes::FernwoldExit, 0}})
    {
        // The previous round ended in the editor's state with the listener inactive, so the state
        // is set back and the deck loaded again.
        flow->setCurrentState(QXGUIStateIDs::kFernwoldGalleryAdult);
        load();
        // The card is picked in both cases, so the 0 sent on leaving shows that an existing choice
        // is not passed on.
        pick(1);
        // Both recorders start after the load and the pick, so they hear just the closing
        // message's effects. One checks that the template is sent before the editor is activated,
        // the other keeps the map that carries the id.
        HeardMessages heard(bus, {QXMessageTypes::SetTemplateID, QXMessageTypes::ActivateAnimalEditor});
        SentMaps chosen(bus, {QXMessageTypes::SetTemplateID});
        bus.dispatchMessage(ZKUMessage(c.message));
        EXPECT_EQ(heard.types, (std::vector<unsigned int>{QXMessageTypes::SetTemplateID,
                                                          QXMessageTypes::ActivateAnimalEditor}));
        ASSERT_EQ(chosen.sent.size(), 1u);
        EXPECT_EQ(chosen.sent[0].second->getUnsignedInt(kGUIDToken), c.guid);
        EXPECT_EQ(state(), QXGUIStateIDs::kEditorGalleryAdult);
        EXPECT_FALSE(cards->isActive());
    }
}
