/*
 * Drives a story manager over the message bus and checks the messages it sends in answer. Tests
 * describe stories as property maps, hand them to the manager directly or through a configuration
 * it loads, and then start, advance and stop them. The manager listens on the same bus, so a
 * dispatched message has had its effect by the time the call returns, while a queued one waits for
 * the bus update. A log of watched message types turns the answers into text, which take() returns
 * and empties, so each expectation covers only what happened since the last one.
 */
#include "entity/EntityTestSupport.h"

#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "logic/MapListTestSupport.h"
#include "logic/statemachine/IZKStory.h"
#include "logic/statemachine/ZKStoryFactory.h"
#include "logic/statemachine/ZKStoryManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyVector.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
ZKPropertyKey const kValue{ZKStringToken("val")};
ZKPropertyKey const kNote{ZKStringToken("Note")};

// Serves property maps by name.
class MapResources final : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        // An unknown name gives null. The first initialize() in the configuration test and the
        // entry "Missing.xml" both depend on this.
        auto const found = maps.find(name.getStr().c_str());
        return found != maps.end() ? ZKURefCountedConstPtr<IZKUResource>(found->second.get()) : nullptr;
    }

    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> maps;
};

// Logs the messages of the watched types by name, with a property map's "Note" and "StoryID".
class MessageLog final : public ZKUListener
{
public:
    MessageLog(IZKUMessageHandler& bus, std::initializer_list<unsigned int> types) : ZKUListener(bus)
    {
        for (unsigned int type : types)
        {
            // Types that aren't listed leave no trace in the text, so an empty log only means that
            // no watched message was sent.
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        text += ZKUMessageTypeManager::getMessageTypeManager()
                    ->findNameById(message.getTypeId())
                    .getStr()
                    .c_str();
        if (auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message))
        {
            // A note of 0 with the StoryID "Loop" gives "(0Loop)", and a note of 1 without a
            // StoryID gives "(1)". Messages that are not property-map messages are logged by name
            // alone.
            text += "(" + std::to_string(map->getVal()->getInt(kNote, 0)) +
                    map->getVal()->getStringToken(kStoryIDToken, ZKStringToken()).getStr().c_str() + ")";
        }
        text += " ";
    }

    std::string text;
};

class ZKStoryTest : public EntityTest
{
protected:
    ZKStoryTest()
    {
        // Events name their message type as text, so both sets of types must be registered with
        // the factory before a test starts a story.
        ZKUMessageTypeRegistry().initMessageFactory(&mMessages);
        ZKAMessageTypeRegistry().initMessageFactory(&mMessages);
    }

    // An event sending a message of the type; a property-map message carries the note.
    ZKURefCountedPtr<IZKPropertyMap> event(char const* type, int note = 0) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(ktypeToken, ZKStringToken(type), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> payload = newMap();
        // The note is set for every type, but it shows in the log only where the message created
        // is a property-map message.
        payload->setProperty(kNote, note, kAllocBucketGeneral);
        description->setProperty(kValue, payload, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kMessageDescriptionToken, description, kAllocBucketGeneral);
        return map;
    }
    // A choice whose action is "default" is the one followed when GoToStoryState names no action.
    ZKURefCountedPtr<IZKPropertyMap> choice(char const* action, unsigned int next) const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kStoryStateActionToken, ZKStringToken(action), kAllocBucketGeneral);
        map->setProperty(kStoryStateIDToken, next, kAllocBucketGeneral);
        return map;
    }
    // A state whose "GoToStoryState" leads on by the choices, sending "OperateOnEntities" with the
    // state's id as note on entering and "TriggerBouncyScale" on leaving.
    ZKURefCountedPtr<IZKPropertyMap>
    state(unsigned int id, std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> choices = {}) const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kStoryStateIDToken, id, kAllocBucketGeneral);
        // The next states are a list of pairs, each joining a message name to its list of choices.
        // There is one pair here, and without choices its list is empty, so the state leads
        // nowhere.
        ZKURefCountedPtr<IZKPropertyVector> const next(new ZKPropertyVector);
        ZKURefCountedPtr<IZKPropertyPair> const pair(new ZKPropertyPair(
            kPropertyType_stringtoken,
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                   ZKStringToken("GoToStoryState")),
            kPropertyType_propertyvector,
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, listOf(choices))));
        next->addProperty(kPropertyType_propertypair,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, pair));
        map->setProperty(kNextStateIDsToken, next, kAllocBucketGeneral);
        map->setProperty(kOnEnterEventsToken, listOf({event("OperateOnEntities", static_cast<int>(id))}),
                         kAllocBucketGeneral);
        map->setProperty(kOnExitEventsToken, listOf({event("TriggerBouncyScale")}), kAllocBucketGeneral);
        return map;
    }
    ZKURefCountedPtr<IZKPropertyMap> story(char const* id,
                                           std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> states,
                                           char16_t const* bundle = nullptr) const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kStoryIDToken, ZKStringToken(id), kAllocBucketGeneral);
        map->setProperty(kStoryStateDataToken, listOf(states), kAllocBucketGeneral);
        // Without a bundle the key is left out altogether, and such a story enters its first state
        // as soon as it is started.
        if (bundle != nullptr)
        {
            map->setProperty(kPackfileToken, ZKUnicodeStringToken(bundle), kAllocBucketGeneral);
        }
        return map;
    }
    void goTo(char const* story, char const* action = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kStoryIDToken, ZKStringToken(story), kAllocBucketGeneral);
        // Leaving the key out is what makes the manager fall back to the "default" choice.
        if (action != nullptr)
        {
            map->setProperty(kStoryStateActionToken, ZKStringToken(action), kAllocBucketGeneral);
        }
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::GoToStoryState, map));
    }
    // The note sent here belongs to the data the story is started with. It reaches a later event
    // only if that event lists the note's key as dynamic data.
    ZKURefCountedPtr<IZKPropertyMap> startStory(char const* id, int note)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kStoryIDToken, ZKStringToken(id), kAllocBucketGeneral);
        map->setProperty(kNote, note, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::StartStory, map));
        return map;
    }
    std::string take()
    {
        std::string const text = mLog.text;
        mLog.text.clear();
        return text;
    }

    ZKUMessageFactory mMessages;
    MapResources mResources;
    RecordingErrorHandler mReports;
    // The manager is given the message factory, resources and error handler declared above it, so
    // they must stay before it: members are built in this order and destroyed in reverse.
    ZKStoryManager mStories{mBus, mResources, new ZKStoryFactory(mBus, mMessages), mReports};
    MessageLog mLog{mBus,
                    {ZKAMsg::StartGameSimulation, ZKAMsg::OperateOnEntities, ZKAMsg::TriggerBouncyScale,
                     ZKAMsg::AddResourceBundle, ZKAMsg::RemoveResourceBundle}};
};

TEST_F(ZKStoryTest, StartStoryStartsTheSimulationEntersTheFirstStateAndHandsOverTheMap)
{
    mStories.createStory(story("Intro", {state(1, {choice("default", 2)}), state(2)}));
    ZKURefCountedPtr<IZKPropertyMap> const start = startStory("Intro", 7);
    // The 1 is the note of the state's own enter event, which is its id. The 7 doesn't appear
    // because that event lists no dynamic keys.
    EXPECT_EQ(take(), "StartGameSimulation OperateOnEntities(1) ");
    goTo("Intro");
    // The exit event of the state being left comes before the enter event of the next one.
    EXPECT_EQ(take(), "TriggerBouncyScale OperateOnEntities(2) ");
    startStory("Nobody", 0);
    EXPECT_EQ(take(), "") << "an unknown story starts nothing";
}

TEST_F(ZKStoryTest, GoToStoryStateFollowsTheActionOfThisStoryOnlyAndTheLastMatchingChoiceWins)
{
    struct Case
    {
        char const* story;
        char const* action;
        char const* expected;
    };
    // Action "A" is offered twice, leading to 5 and then to 6, and the story goes to 6. An action
    // without a choice leaves the state untouched, so not even its exit event is sent.
    Case const cases[] = {
        {"Intro", nullptr, "TriggerBouncyScale OperateOnEntities(2) "},
        {"Intro", "A", "TriggerBouncyScale OperateOnEntities(6) "},
        {"Other", "A", ""},
        {"Intro", "Unknown", ""},
    };
    mStories.createStory(story("Intro", {state(1, {choice("default", 2), choice("A", 5), choice("A", 6)}),
                                         state(2), state(5), state(6)}));
    for (Case const& c : cases)
    {
        // Stopping and starting again puts the story back in state 1 for every case, and take()
        // then throws away the messages this causes. In the first round the story isn't running
        // yet when it is stopped.
        mStories.stopStory(ZKStringToken("Intro"));
        mStories.startStory(ZKStringToken("Intro"));
        take();
        goTo(c.story, c.action);
        EXPECT_EQ(take(), c.expected) << c.story << "/" << (c.action != nullptr ? c.action : "no action");
    }
}

TEST_F(ZKStoryTest, AStoryWithABundleStartsWhenThatBundleHasLoaded)
{
    mStories.createStory(story("Zoo", {state(1)}, u"Zoo.pkg"));
    startStory("Zoo", 3);
    EXPECT_EQ(take(), "AddResourceBundle ") << "only the bundle is asked for";
    mBus.dispatchMessage(
        ZKUnicodeStringTokenMessage(ZKAMsg::StoryBundleLoaded, ZKUnicodeStringToken(u"Other.pkg")));
    EXPECT_EQ(take(), "") << "another bundle starts nothing and drops the pending data";
    // The story itself goes on waiting after the other bundle's message, so its own bundle still
    // starts it.
    mBus.dispatchMessage(
        ZKUnicodeStringTokenMessage(ZKAMsg::StoryBundleLoaded, ZKUnicodeStringToken(u"Zoo.pkg")));
    EXPECT_EQ(take(), "StartGameSimulation OperateOnEntities(1) ");

    mStories.stopStory(ZKStringToken("Zoo"));
    // The bundle is given up before the exit event of the current state is sent.
    EXPECT_EQ(take(), "RemoveResourceBundle TriggerBouncyScale ");
    startStory("Zoo", 3);
    mBus.dispatchMessage(ZKUStringTokenMessage(ZKAMsg::StopStory, ZKStringToken("Zoo")));
    // A story that is still waiting has entered no state, so stopping it gives up the bundle
    // without any exit event.
    EXPECT_EQ(take(), "AddResourceBundle RemoveResourceBundle ") << "a waiting story is not stopped";
    // The load may finish after the stop, and such a late message must not bring the story back.
    mBus.dispatchMessage(
        ZKUnicodeStringTokenMessage(ZKAMsg::StoryBundleLoaded, ZKUnicodeStringToken(u"Zoo.pkg")));
    EXPECT_EQ(take(), "") << "and no longer starts";
}

TEST_F(ZKStoryTest, EnterEventsQueueGoToStoryStateForThisStoryExitEventsNeverSendItAndDynamicDataIsCopied)
{
    ZKURefCountedPtr<IZKPropertyMap> const first = state(1, {choice("default", 2)});
    ZKURefCountedPtr<IZKPropertyMap> const withData = event("OperateOnEntities");
    // Lists the keys whose values are copied from the story's start data into the message. The
    // event's own note is 0, and the 9 given to startStory() takes its place when the event is
    // sent.
    ZKURefCountedPtr<IZKPropertyVector> const keys(new ZKPropertyVector);
    keys->addProperty(kPropertyType_PropertyKey,
                      ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, kNote));
    withData->setProperty(kDynamicDataToken, keys, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const second = state(2, {choice("default", 1)});
    // Replaces the enter event that state() supplied. The last entry is a map without a message
    // description, and it sends nothing.
    second->setProperty(kOnEnterEventsToken, listOf({withData, event("GoToStoryState"), newMap()}),
                        kAllocBucketGeneral);
    // This also removes the usual "TriggerBouncyScale", so leaving state 2 logs nothing if the
    // exit event is held back.
    second->setProperty(kOnExitEventsToken, listOf({event("GoToStoryState")}), kAllocBucketGeneral);
    mStories.createStory(story("Loop", {first, second}));
    // GoToStoryState needs a log of its own, since mLog doesn't watch that type.
    MessageLog queued(mBus, {ZKAMsg::GoToStoryState});

    startStory("Loop", 9);
    take();
    goTo("Loop");
    // Removes the GoToStoryState that goTo() itself dispatched, leaving room for the one the event
    // queues.
    queued.text.clear();
    EXPECT_EQ(take(), "TriggerBouncyScale OperateOnEntities(9) ") << "the note came from the story's data";
    EXPECT_EQ(queued.text, "") << "queued, not dispatched";
    // Delivers the queued message after state 2 has been fully entered. The event held no StoryID,
    // so the "Loop" in the logged text was added by the manager, and the message takes the story
    // along "default" from 2 back to 1.
    mBus.update();
    EXPECT_EQ(queued.text, "GoToStoryState(0Loop) ");
    EXPECT_EQ(take(), "OperateOnEntities(1) ") << "the exit event sent nothing";
}

TEST_F(ZKStoryTest, TheConfigurationCreatesTheListedStoriesAndStartsTheChosenList)
{
    // With no resources added yet, the configuration can't be loaded. The same manager is
    // initialized again below, so this attempt must leave it usable.
    mStories.initialize(ZKStringToken("RetailStartupGameStories"));
    EXPECT_TRUE(mStories.getStoryIDs().empty()) << "no configuration, no stories";

    ZKURefCountedPtr<IZKPropertyMap> const config = newMap();
    config->setProperty(kGameStoryDirectoryToken, ZKUnicodeString(u"Config/Story/"), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const files(new ZKPropertyVector);
    // These names are relative to the story directory set above: "A.xml" is looked up as
    // "Config/Story/A.xml".
    for (char16_t const* name : {u"A.xml", u"Twin.xml", u"Broken.xml", u"Missing.xml"})
    {
        files->addProperty(kPropertyType_unicodestring,
                           ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                  ZKUnicodeString(name)));
    }
    config->setProperty(kGameStoryListToken, files, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const startup(new ZKPropertyVector);
    // The startup list holds story identifiers, not file names, so it can name "A" although two
    // files define it.
    startup->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                        kAllocBucketGeneral, ZKStringToken("A")));
    ZKURefCountedPtr<IZKPropertyMap> const lists = newMap();
    // The lists are stored by name, and the token passed to initialize() chooses which one is
    // started.
    lists->setProperty(kRetailStartupGameStoriesToken, startup, kAllocBucketGeneral);
    config->setProperty(kGameStoriesRunAtStartupToken, lists, kAllocBucketGeneral);
    mResources.maps[u"Config/Story/StoryManagerConfig.xml"] = config;
    mResources.maps[u"Config/Story/A.xml"] = story("A", {state(1)});
    // Has the same identifier as the first story but a first state of 2, so the note in the log
    // tells which of the two was started.
    ZKURefCountedPtr<IZKPropertyMap> const twin = story("A", {state(2)});
    mResources.maps[u"Config/Story/Twin.xml"] = twin;
    ZKURefCountedPtr<IZKPropertyMap> const broken = story("Broken", {});
    broken->removeProperty(kStoryIDToken);
    mResources.maps[u"Config/Story/Broken.xml"] = broken;

    mStories.initialize(ZKStringToken("RetailStartupGameStories"));
    EXPECT_EQ(take(), "StartGameSimulation OperateOnEntities(1) ") << "the first of two with one identifier";
    // Both stories called "A" are kept and listed, although starting by identifier reaches only
    // the first.
    ASSERT_EQ(mStories.getStoryIDs().size(), 2u);
    EXPECT_EQ(mStories.getStoryIDs()[1], ZKStringToken("A"));
    // The file that can't be loaded adds neither a story nor a report, so the single report
    // belongs to "Broken.xml".
    ASSERT_EQ(mReports.reports.size(), 1u) << "the story without identifier";

    mStories.destroyStories();
    EXPECT_TRUE(mStories.getStoryIDs().empty());
}
} // namespace
