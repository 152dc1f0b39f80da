// The animal info screen and its shared updater over the sample disc's new game: the stored animal
// with its discovered favourites, the ways on, a backstory kept, and an animal no longer stored.
#include "game/gui/screens/QXGUIAnimalInfoScreenListener.h"
#include "game/gui/AnimalScreensTestSupport.h"
#include "logic/AllocationCounter.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/HostAllocations.h"

#include <algorithm>

namespace
{
class QXGUIAnimalInfoScreenListenerTest : public AnimalScreensTest
{
protected:
    void SetUp() override
    {
        AnimalScreensTest::SetUp();
        gui.layouts["AnimalInfoScreen"] = &layout;
        // The listener shares infoScreen and flow with the base fixture, so the tests can read the
        // outcome from those two as well as from the listener.
        info.emplace(*screens.getViewHandlerParams(), infoScreen, *flow);
    }
    void TearDown() override
    {
        // The listener goes before the base fixture, whose screens and state machine it was built
        // from.
        info.reset();
        AnimalScreensTest::TearDown();
    }
    // The listener alone is opened, not the program's own info screen beside it.
    void open(unsigned int guid)
    {
        // The state is set anew for each opening. A test that opens several times has been led to
        // another hub by the action before, and the ways on are checked from the info hub.
        flow->setCurrentState(QXGUIStateIDs::kInfoHubAdult);
        // The log is emptied just before the message, so it holds the commands of this opening
        // alone.
        layout.commands.clear();
        info->processMessage(ZKUIntMessage(QXMessageTypes::ActivateAnimalInfoScreen, guid));
    }
    static ZKURefCountedPtr<IZKPropertyMap> favorite(char const* object, bool discovered)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        // A null object leaves the property out of the map. The check must come first, as the
        // token is built from the pointer.
        if (object != nullptr)
            map->setProperty(kFavoriteObjectToken, ZKIdentifier(ZKStringToken(object)), kAllocBucketGeneral);
        map->setProperty(kFavoriteDiscoveredToken, discovered, kAllocBucketGeneral);
        return map;
    }

    ScreenTestLayout layout;
    std::optional<QXGUIAnimalInfoScreenListener> info;
};
} // namespace

// Only discovered favourites with an item in one of the family's inventory categories are listed.
TEST_F(QXGUIAnimalInfoScreenListenerTest, OpeningShowsTheStoredAnimalWithItsDiscoveredFavourites)
{
    // addAnimal returns the stored record itself, so what is set through moss below is what the
    // screen reads when it opens.
    ZKURefCountedPtr<IZKPropertyMap> const moss = addAnimal({90001, u"Moss", 7});
    moss->setProperty(kAnimalDisplayBackstoryToken, ZKUnicodeString(u"Found by the river"),
                      kAllocBucketGeneral);
    moss->setProperty(kPersonalityNeedsToken, 3u, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const favorites =
        moss->getPropertyVector(kFavoritesListToken, nullptr);
    ASSERT_FALSE(favorites) << "the test animal starts without favourites";
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
    // Four entries, of which one may be listed. SampleToy is discovered and has an item;
    // SampleFood has not been discovered; NoSuchItem is discovered but has no item; the last names
    // no object. Hence the single addFavorite command below.
    for (auto const& [object, discovered] : {std::pair{"SampleToy", true}, std::pair{"SampleFood", false},
                                             std::pair{"NoSuchItem", true}, std::pair{"", true}})
        list->addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                         kAllocBucketGeneral, favorite(object, discovered)));
    moss->setProperty(kFavoritesListToken, list, kAllocBucketGeneral);
    // The listener for OpenGUI is made before open(), so that the one message sent during opening
    // is caught.
    HeardMessages opened(bus, {ZKUIMessageVals::OpenGUI});

    open(90001);

    EXPECT_TRUE(info->isActive());
    EXPECT_TRUE(infoScreen.isOpen());
    EXPECT_EQ(opened.types.size(), 1u);
    // The log is compared whole and in order. The 7 is the value given to addAnimal, the text and
    // the 3 are the properties set above, and updateUI() closes the sequence after the favourites
    // and the layout data.
    EXPECT_EQ(layout.commands,
              (std::vector<std::string>{
                  "setContext(1)", "setAnimalInfo(Moss,7,Found by the river,3)", "setStarAnimal(false)",
                  "addFavorite(icon_ball.gfx,,Objects/Exhibit/ToyBall.dsc,,false,,0,false)",
                  "setAnimalLayoutData(StrongHoofed,,)", "updateUI()"}));
    EXPECT_FALSE(screens.getViewPreparer()->getInstanceName().empty()) << "the animal stands in the pen";
}

TEST_F(QXGUIAnimalInfoScreenListenerTest,
       BackOrNoActionReturnsToTheExhibitHubAndEditHandsTheAnimalToTheEditor)
{
    addAnimal({90001, u"Moss", 7});
    // One action with the state it must lead to and the messages it must send, in the order they
    // are sent.
    struct Case
    {
        char const* action;
        QXGUIStateIDs::QXGUIStateIDTypesEnum state;
        std::vector<unsigned int> sent;
    };
    // A message without an action is expected to do just what "Back" does. For "Edit" the animal's
    // ID goes out before the editor is activated, so the editor can know its animal by the time it
    // opens.
    for (Case const& c : {Case{"Back",
                               QXGUIStateIDs::kExhibitHubAdult,
                               {ZKUIMessageVals::CloseGUI, QXMessageTypes::ActivateExhibitHubScreen}},
                          Case{nullptr,
                               QXGUIStateIDs::kExhibitHubAdult,
                               {ZKUIMessageVals::CloseGUI, QXMessageTypes::ActivateExhibitHubScreen}},
                          Case{"Edit",
                               QXGUIStateIDs::kEditorHubAdult,
                               {QXMessageTypes::SetAnimalReEditID, ZKUIMessageVals::CloseGUI,
                                QXMessageTypes::ActivateAnimalEditor}}})
    {
        // The screen is opened before the recorders below exist, so they hold what the action
        // sends and nothing from the opening.
        open(90001);
        HeardMessages heard(bus, {ZKUIMessageVals::CloseGUI, QXMessageTypes::ActivateExhibitHubScreen,
                                  QXMessageTypes::SetAnimalReEditID, QXMessageTypes::ActivateAnimalEditor});
        SentMaps edits(bus, {QXMessageTypes::SetAnimalReEditID});
        act(QXMessageTypes::AnimalInfoAction, c.action);
        // Building a std::string from a null pointer is undefined, so the case without an action
        // gets a printable name for the failure text.
        std::string const name = c.action != nullptr ? c.action : "(none)";
        EXPECT_EQ(state(), c.state) << name;
        EXPECT_EQ(heard.types, c.sent) << name;
        EXPECT_FALSE(info->isActive()) << name;
        EXPECT_FALSE(infoScreen.isOpen()) << name;
        // For the two ways back the loop has nothing to visit. For "Edit" the exact message list
        // above already proves that there is one map, and its GUID is checked here.
        for (auto const& edit : edits.sent)
            EXPECT_EQ(edit.second->getUnsignedInt(kGUIDToken), 90001u);
        // The pen is emptied by hand, so that each round's open() starts without the animal of the
        // round before.
        screens.getViewPreparer()->unprepareAnimalViewSetting();
    }
}

TEST_F(QXGUIAnimalInfoScreenListenerTest, AnAnimalNoLongerStoredLeavesTheScreenClosedAndBackStillWorks)
{
    // Remembering the length of the log lets reportsSince() return just the lines this test
    // causes.
    std::size_t const reports = start.writer.lines.size();
    HeardMessages heard(bus, {ZKUIMessageVals::OpenGUI});
    open(424242);
    EXPECT_TRUE(heard.types.empty());
    // The listener counts as active although the screen is closed. That is what lets it hear
    // "Back" below and lead the player out of a state that shows nothing.
    EXPECT_TRUE(info->isActive());
    EXPECT_FALSE(infoScreen.isOpen());
    EXPECT_TRUE(layout.commands.empty());
    EXPECT_EQ(
        reportsSince(reports),
        (std::vector<std::string>{"Animal info screen: no stored animal 424242; the screen stays closed."}));
    HeardMessages back(bus, {QXMessageTypes::ActivateExhibitHubScreen});
    act(QXMessageTypes::AnimalInfoAction, "Back");
    // The flow moves from the info hub to the exhibit hub as it does after an animal has been
    // shown.
    EXPECT_EQ(state(), QXGUIStateIDs::kExhibitHubAdult);
    EXPECT_EQ(back.types, (std::vector<unsigned int>{QXMessageTypes::ActivateExhibitHubScreen}));
}

TEST_F(QXGUIAnimalInfoScreenListenerTest, ANewBackstoryIsKeptWithTheStoredAnimal)
{
    // The record is kept at hand so that the checks read the stored animal directly, without going
    // through the screen.
    ZKURefCountedPtr<IZKPropertyMap> const moss = addAnimal({90001, u"Moss", 7});
    open(90001);
    // The first message carries this map while it is still empty, to show that a change without
    // text writes nothing.
    ZKURefCountedPtr<IZKPropertyMap> const change = newMap();
    bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ChangeBackstory, change));
    EXPECT_EQ(moss->getPropertyVector(kAnimalDisplayBackstoryToken, nullptr), nullptr);
    EXPECT_TRUE(moss->getUnicodeString(kAnimalDisplayBackstoryToken, ZKUnicodeString()).empty())
        << "a change without text keeps the backstory";
    // The same map now gets its text, so the two messages differ in this one property.
    change->setProperty(kUnicodeStringValueToken, ZKUnicodeString(u"Loves the pond"), kAllocBucketGeneral);
    bus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::ChangeBackstory, change));
    EXPECT_EQ(moss->getUnicodeString(kAnimalDisplayBackstoryToken, ZKUnicodeString()),
              ZKUnicodeString(u"Loves the pond"));
}

// From the editor the banner names the exhibit the hub showed, whatever place is passed in; the
// screen's records are overwritten in place, so a second fill takes no memory.
TEST_F(QXGUIAnimalInfoScreenListenerTest,
       TheEditorsScreenIsTitledWithThePensExhibitAndRefillsWithoutAllocating)
{
    // The exhibit must exist before its data can be fetched and dereferenced below, so a failure
    // here ends the test.
    ASSERT_TRUE(instances.addNewSettingInstance(ZKStringToken("TitledExhibit"), ZKUnicodeString()));
    // The manager hands its data out as const. The cast lets the test write a display name
    // straight into the exhibit's record.
    const_cast<IZKPropertyMap&>(
        *instances.getSettingInstanceData(ZKIdentifier(ZKStringToken("TitledExhibit"))))
        .setProperty(kDisplayNameToken, ZKUnicodeString(u"Pen Exhibit"), kAllocBucketGeneral);
    // Reading the name back and asserting on it separates a failed setup from a screen that leaves
    // the title out.
    ZKUnicodeString const title = instances.getSettingDisplayName(ZKStringToken("TitledExhibit"));
    ASSERT_FALSE(title.empty());
    pen.setExhibitInstance(ZKStringToken("TitledExhibit"));
    ZKURefCountedPtr<IZKPropertyMap> const moss = addAnimal({90001, u"Moss", 7});
    // The updater is shown and filled directly, without a message to the listener, so the context
    // is the test's to choose.
    infoScreen.setAnimalInfoScreenVisibleState(true);
    // Both rounds pass the same animal and the same place. The context is the one difference, so
    // it alone decides whether the exhibit's name appears.
    for (QXGUIAnimalInfoScreenUpdater::eInfoScreenEntryContext context :
         {QXGUIAnimalInfoScreenUpdater::kInfoContextEditor, QXGUIAnimalInfoScreenUpdater::kInfoContextBrowse})
    {
        layout.commands.clear();
        infoScreen.updateAnimalInfoScreen(*moss, QXInstanceDataManager::getGalleryRepositoryInstanceID(),
                                          context);
        // The name is looked for inside every command, so the check does not depend on which
        // command carries the title or where it stands.
        bool const titled = std::ranges::any_of(layout.commands, [](std::string const& command)
                                                { return command.find("Pen Exhibit") != std::string::npos; });
        EXPECT_EQ(titled, context == QXGUIAnimalInfoScreenUpdater::kInfoContextEditor) << context;
    }
    // Room for 64 commands is taken before the counting starts, so the log's own vector need not
    // grow while the counter runs.
    layout.commands.reserve(64);
    layout.commands.clear();
    // The loop above has already filled the screen twice. The counter starts after that and
    // measures the next fill, when the records are there to be overwritten.
    AllocationCounter const counter;
    infoScreen.updateAnimalInfoScreen(*moss, QXInstanceDataManager::getGalleryRepositoryInstanceID(),
                                      QXGUIAnimalInfoScreenUpdater::kInfoContextBrowse);
    EXPECT_EQ(counter.allocations(), 0u);
}
