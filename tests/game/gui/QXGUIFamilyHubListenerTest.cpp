// The family hub: the family's exhibit name and ranks, the new-animal button at the cap, and the
// ways on.
#include "game/gui/screens/QXGUIFamilyHubListener.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "game/animal/AnimalTestSupport.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/gui/ScreenTestSupport.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "game/animal/IQXAnimalInstanceGenerator.h"
#include "game/gui/screens/QXAnimalCap.h"
#include "game/gui/screens/QXGUI3DAnimalViewUIPreparer.h"
#include "game/gui/screens/QXGUIRankUpdater.h"
#include "game/gui/screens/QXGUIStateMachine.h"
#include "game/gui/screens/QXGUIStateMachineFactory.h"
#include "game/setting/IZKSettingManager.h"
#include "game/setting/NullInstanceDataManager.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "sound/ZKSoundMgrNull.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// One exhibit, "TapirsExhibit", holding as many tapirs as a test asks for.
class FamilyHubTestInstances : public NullInstanceDataManager
{
public:
    void getListOfSettingInstancesIDs(std::vector<ZKStringToken>& out) const override
    {
        out = {ZKStringToken("TapirsExhibit")};
    }
    // The exhibit's ID is ignored. Since one exhibit is listed, a caller that walks the list meets
    // each animal once.
    void operateOnEntityInstances(ZKStringToken const&, IZKPropertyMapOperator& op) override
    {
        for (ZKURefCountedPtr<IZKPropertyMap> const& animal : animals)
            op.operate(*animal);
    }
    ZKUnicodeString getSettingDisplayName(ZKStringToken const& id) const override
    {
        // Any other ID gives an empty name, so "Tapir Meadow" in the log shows that the hub asked
        // for this exhibit.
        return id == ZKStringToken("TapirsExhibit") ? ZKUnicodeString(u"Tapir Meadow") : ZKUnicodeString();
    }
    ZKIdentifier getSettingIDForInstanceID(ZKStringToken const& id) const override { return ZKIdentifier(id); }

    std::vector<ZKURefCountedPtr<IZKPropertyMap>> animals;
};

// Makes a bare animal of any family for the viewing pen.
class FamilyHubTestAnimals : public IQXAnimalInstanceGenerator
{
public:
    ZKURefCountedPtr<IZKPropertyMap> createInstanceDataForNewAnimal(ZKStringToken const&) override
    {
        // Each call makes a new, empty map, so no two animals share a record.
        return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    }
    ZKURefCountedPtr<IZKPropertyMap> addAppearanceData(ZKStringToken const&, IZKPropertyMap&) override
    {
        return nullptr;
    }
};

// No setting is loaded.
class FamilyHubTestSettings : public IZKSettingManager
{
public:
    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
};

class QXGUIFamilyHubListenerTest : public AnimalDataTest
{
protected:
    QXGUIFamilyHubListenerTest()
    {
        // The message types are registered before the listener is built or anything is dispatched.
        // Both registries are global and are shut down again in the destructor.
        mRegistries.registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                            *ZKUMessageFactory::getMessageFactory());
        // The global message manager points at this test's bus for the length of the test. The
        // destructor clears it, so the pointer does not outlast the bus.
        IZKUMessageHandler::setMessageManager(&mBus);
        // The family is added first, then the data is initialized with it, and then it is made the
        // current one for the hub to read.
        addFamily("Tapirs");
        initialize({"Tapirs"});
        mGameData.setCurrentFamily(ZKStringToken("Tapirs"));
        mGUI.layouts["FamilyHub"] = &mLayout;
        mFlow->setCurrentState(QXGUIStateIDs::kFamilyHub);
        mListener.emplace(mBus,
                          QXGUIFamilyHubListener::Services{mGUI, mGameData, mRanks, *mFlow, mCap, mInstances, &mPen});
    }
    ~QXGUIFamilyHubListenerTest() override
    {
        // The state machine came from the factory as a bare pointer, so it has to be given back to
        // the factory by hand.
        QXGUIStateMachineFactory::destroyGUIStateMachine(mFlow);
        IZKUMessageHandler::setMessageManager(nullptr);
        ZKUMessageFactory::shutdown();
        ZKUMessageTypeManager::shutdown();
    }
    void addTapirs(int count)
    {
        // Each tapir is a map of its own holding just the family.
        for (int i = 0; i < count; ++i)
            mInstances.animals.push_back(with(newMap(), kAnimalFamilyToken, ZKStringToken("Tapirs")));
    }
    void click(char const* action)
    {
        // The click travels over the bus instead of being handed to the listener, so a hub that
        // has closed and stopped listening does not get it.
        mBus.dispatchMessage(ZKPropertyMapMessage(QXMessageTypes::FamilyHubGUIAction,
                                                  with(newMap(), kUIActionToken, ZKStringToken(action))));
    }
    // Keeps the commands with one of the given names, in the order they were logged, so a test
    // need not spell out the others the hub sends.
    std::vector<std::string> commandsNamed(std::initializer_list<char const*> names) const
    {
        std::vector<std::string> out;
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
    FamilyHubTestInstances mInstances;
    QXGUIRankUpdater mRanks{mEconomy, mGameData, mGameData.getCurrentFamily()};
    QXAnimalCap mCap{mBus, mInstances};
    QXGUIStateMachine* mFlow = QXGUIStateMachineFactory::createGUIStateMachine(mBus);
    FamilyHubTestAnimals mAnimals;
    FamilyHubTestSettings mSettings;
    ZKUGUIDGenerator mGUIDs{1};
    ZKSoundMgrNull mSound{mGUIDs};
    QXGUI3DAnimalViewUIPreparer mPen{mBus, mAnimals, mInstances, mSettings, mSound, mGameData};
    // Optional, so that the listener can be built at the end of the constructor, when the family,
    // the layout and the state are in place.
    std::optional<QXGUIFamilyHubListener> mListener;
};
} // namespace

TEST_F(QXGUIFamilyHubListenerTest, ShowsTheExhibitNameAndDisablesNewAtTheCapWhereNewStillLeadsToTheEditor)
{
    struct Case
    {
        int tapirs;
        std::vector<std::string> commands;
    };
    // The two counts stand on either side of the limit: at 28 tapirs the button stays enabled, and
    // one more disables it.
    for (Case const& c : {Case{28, {"setExhibitName(Tapir Meadow)"}},
                          Case{29, {"setExhibitName(Tapir Meadow)", "disableNewButton()"}}})
    {
        // The animals of the last round are dropped first; otherwise the second case would hold 28
        // + 29 = 57 tapirs and miss the boundary.
        mInstances.animals.clear();
        addTapirs(c.tapirs);
        mLayout.commands.clear();
        // The click that ended the last round has led on from the hub, so the state is put back
        // before the hub opens again.
        mFlow->setCurrentState(QXGUIStateIDs::kFamilyHub);
        mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateFamilyHubScreen));
        EXPECT_EQ(commandsNamed({"setExhibitName", "disableNewButton"}), c.commands) << c.tapirs << " tapirs";
        // The recorder is made after the opening, so it holds the messages of the click alone.
        // Both cases expect the same two, because at the cap the button is disabled in the layout
        // while the listener still acts on the click.
        HeardMessages editor(mBus, {QXMessageTypes::ActivateAnimalEditor, ZKUIMessageVals::CloseGUI});
        click("newClicked");
        EXPECT_EQ(editor.types, (std::vector<unsigned int>{ZKUIMessageVals::CloseGUI,
                                                           QXMessageTypes::ActivateAnimalEditor}))
            << c.tapirs << " tapirs";
    }
}

TEST_F(QXGUIFamilyHubListenerTest, EachButtonLeadsOnByTheStateTable)
{
    // A button, the state it must reach and the message that must go with it.
    struct Case
    {
        char const* action;
        QXGUIStateIDs::QXGUIStateIDTypesEnum state;
        unsigned int activation; // 0: a story starts
    };
    for (Case const& c : {Case{"exhibitClicked", QXGUIStateIDs::kExhibitHubAdult, QXMessageTypes::ActivateExhibitHubScreen},
                          Case{"nurseryClicked", QXGUIStateIDs::kExhibitHubBaby, QXMessageTypes::ActivateExhibitHubScreen},
                          Case{"viewClicked", QXGUIStateIDs::kGalleryBrowse, QXMessageTypes::ActivateAnimalGalleryScreen},
                          Case{"zooMapClicked", QXGUIStateIDs::kZooHub, 0}})
    {
        // Each round starts again from the hub, since the click before has moved the state and
        // closed the listener.
        mFlow->setCurrentState(QXGUIStateIDs::kFamilyHub);
        mBus.dispatchMessage(ZKUMessage(QXMessageTypes::ActivateFamilyHubScreen));
        mPen.setCurrentFamily(ZKStringToken("Tapirs"));
        // The pen is filled before each click; with an empty one the check on the instance name
        // below could not tell whether the button had emptied it.
        mPen.prepareAnimalViewSetting();
        // One recorder serves all the cases: for the zoo map, whose activation is 0, it listens
        // for the story's start, and otherwise for the screen's activation.
        SentMaps sent(mBus, {c.activation != 0 ? c.activation : ZKAMsg::StartStory});
        // An unknown action must leave the hub open and in its state. If it closed the hub, the
        // real click after it would go unheard and the checks below would fail.
        click("somethingElse");
        click(c.action);
        EXPECT_EQ(mFlow->getCurrentState()->getID(), c.state) << c.action;
        // Only the way back to the zoo map empties the viewing pen.
        EXPECT_EQ(mPen.getInstanceName().empty(), c.activation == 0) << c.action;
        // The test stops here unless just one message was sent, because the zoo map case reads
        // sent[0].
        ASSERT_EQ(sent.sent.size(), 1u) << c.action;
        if (c.activation == 0)
        {
            // The way to the zoo map runs through a story, so the story's ID is checked in place
            // of a screen's activation.
            EXPECT_EQ(sent.sent[0].second->getStringToken(kStoryIDToken), ZKStringToken("TransitionToZooHub"));
        }
        click(c.action);
        EXPECT_EQ(sent.sent.size(), 1u) << c.action << ": the closed hub hears no more clicks";
    }
}
