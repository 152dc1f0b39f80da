/*
 * Sends messages to one animal's attention reaction controller and checks which reactions run,
 * which events reach the animal's state graph and which tracked reactions are announced. A test
 * first builds a description of four named reactions, an event mapping and a list of tracked
 * names, then creates the controller from it and raises events over the message bus. Results come
 * back through the reaction log, the graph's event list, the report lines and a listener on the
 * same bus. The controller has to exist before the first message, and the logs add up over a test
 * unless it clears them.
 */
#include "InnerStateTestSupport.h"
#include "ai/JVRAttentionEventReactionController.h"
#include "ai/JVRAttentionEventToReactionMapper.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Events = ZKAttentionEventTypes::eAttentionEvents;

// The "TrackedBehavior" messages: the GUID and associated type each carried.
class TrackedLog : public ZKUListener
{
public:
    explicit TrackedLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::TrackedBehavior, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast holds because the listener subscribes to this one message type, which carries a
        // property map.
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        ZKUnicodeString const& type = map.getPropertyConst<ZKUnicodeString>(kAssociatedEntityTypeToken, ZKUnicodeString());
        // A missing GUID is written as 0 and a missing type as nothing, so GUID 7 with type "Toy"
        // gives "7 Toy".
        std::string line = std::to_string(map.getPropertyConst<unsigned int>(kGUIDToken, 0u)) + " ";
        for (char16_t const c : std::u16string(type.c_str()))
        {
            // Narrowing each UTF-16 unit to a char keeps the text intact only for ASCII type names
            // such as the ones used here.
            line += static_cast<char>(c);
        }
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

class AttentionEventReactionTest : public AITest
{
protected:
    static constexpr unsigned int kAnimal = 7;
    static constexpr unsigned int kBall = 8;

    AttentionEventReactionTest()
    {
        // Tracked announcements carry this type, which is how the tests tell that the second
        // entity of an event was looked up.
        mBall.setProperty(kAssociatedEntityTypeToken, ZKUnicodeString(u"Toy"), kAllocBucketGeneral);
    }
    // The controller goes first, while the bus, the animal and the other members it was built with
    // still exist.
    ~AttentionEventReactionTest() override { mController.reset(); }

    // The reactions log their names; the base maps the given events.
    Map description(std::initializer_list<std::pair<Events, char const*>> mapping,
                    std::initializer_list<char const*> tracked = {}) const
    {
        // The four reactions are there whatever the mapping says, so a filter pushed later can
        // name one that the base mapping leaves out.
        Vector reactions = vector();
        for (char const* name : {"LookDown", "Startle", "Sniff", "NoReaction"})
        {
            Map reaction = component({pair({action(name)})});
            // Mappings and the tracked list refer to a reaction by this name; the action inside
            // logs the same name when it runs.
            reaction->setProperty(kControllerNameToken, ZKStringToken(name), kAllocBucketGeneral);
            push(reactions, reaction);
        }
        Map map = newMap();
        map->setProperty(kComparisonActionListToken, reactions, kAllocBucketGeneral);
        map->setProperty(kAttentionEventToResponseMapToken, responses(mapping), kAllocBucketGeneral);
        Vector list = vector();
        for (char const* name : tracked)
        {
            append(list, kPropertyType_Identifier, ZKIdentifier(ZKStringToken(name)));
        }
        map->setProperty(kTrackedReactionListToken, list, kAllocBucketGeneral);
        return map;
    }
    // Builds the event list for both the base description and the filters. Order and duplicates
    // are kept, which matters because a later entry for the same event wins.
    Vector responses(std::initializer_list<std::pair<Events, char const*>> mapping) const
    {
        Vector list = vector();
        for (auto const& [event, key] : mapping)
        {
            Map entry = newMap();
            entry->setProperty(kAttentionEventKeyToken, event, kAllocBucketGeneral);
            entry->setProperty(kResponseKeyToken, ZKStringToken(key), kAllocBucketGeneral);
            push(list, entry);
        }
        return list;
    }
    void create(Map const& map)
    {
        // The controller gets a default-constructed record pointer, as these tests work with
        // messages alone. The factory's raw result passes to the unique_ptr, and the cast gives
        // access to getFilterCount().
        ZKURefCountedPtr<ZKPerceptionInfoContainer> const records;
        mController.reset(static_cast<JVRAttentionEventReactionController*>(
            mSystem.getAttentionEventReactionControllerFactory().createController(
                {mBus, mHandle, tableOf(mAnimal), records, map})));
    }
    // Sends an event as the animal's own: the animal is the initiator and the addressee. With the
    // default of 0 the second entity is a handle made from GUID 0.
    void raise(Events event, unsigned int second = 0)
    {
        Map map = newMap();
        map->setProperty(kAttentionEventTypeToken, event, kAllocBucketGeneral);
        map->setProperty(kInitiatorToken, mHandle, kAllocBucketGeneral);
        map->setProperty(kSecondEntityToken, ZKEntityHandle(second, &mManager), kAllocBucketGeneral);
        mBus.dispatchTargetedMessage(kAnimal, ZKPropertyMapMessage(ZKAMsg::AttentionEventGenerated, map));
    }
    void pushFilter(std::initializer_list<std::pair<Events, char const*>> mapping)
    {
        // A filter carries only a mapping and no reactions, so the names in it have to be found
        // among those given to create().
        Map map = newMap();
        map->setProperty(kAttentionEventToResponseMapToken, responses(mapping), kAllocBucketGeneral);
        mBus.dispatchTargetedMessage(kAnimal, ZKPropertyMapMessage(JVRMsg::PushAttentionEventFilter, map));
    }
    void send(unsigned int type) { mBus.dispatchTargetedMessage(kAnimal, ZKUMessage(type)); }
    // The reaction name and the graph event travel in one message under separate keys, so a single
    // call can set up either of the two.
    void setupComplete(char const* reaction, char const* event)
    {
        Map map = newMap();
        map->setProperty(kResponseKeyToken, ZKStringToken(reaction), kAllocBucketGeneral);
        map->setProperty(kStringTokenValueToken, ZKStringToken(event), kAllocBucketGeneral);
        mBus.dispatchTargetedMessage(kAnimal, ZKPropertyMapMessage(ZKAMsg::SetupReactionCompleteEvent, map));
    }

    // The order of these members counts: the graph is handed to the animal, the handle points at
    // the animal, and the controller comes last so that it also goes first.
    InnerStateGraph* mGraph = new InnerStateGraph;
    IZKEntity& mAnimal = animal(kAnimal, "Animal", newMap(), mGraph);
    ZKEntityHandle mHandle{&mAnimal, &mManager};
    IZKEntity& mBall = spawn(kBall, "Ball");
    TrackedLog mTracked{mBus};
    std::unique_ptr<JVRAttentionEventReactionController> mController;
};
} // namespace

TEST_F(AttentionEventReactionTest, FiltersAnswerBeforeTheBaseMapperFromTheTopDown)
{
    using namespace ZKAttentionEventTypes;
    // The terrain event is mapped twice, to "Sniff" and then to "LookDown", to show which entry is
    // used.
    create(description({{kUpcomingTerrainChange, "Sniff"}, {kPushedByAnimal, "Startle"}, {kUpcomingTerrainChange, "LookDown"}}));
    raise(kUpcomingTerrainChange);
    EXPECT_EQ(log, std::vector<std::string>{"LookDown"}) << "the later mapping of an event wins";
    // From the bottom up the stack becomes a terrain filter, a wildcard filter and one without a
    // map, which still counts as the third.
    pushFilter({{kUpcomingTerrainChange, "Sniff"}});
    pushFilter({{kWildcardAttentionEvent, "Startle"}});
    // A filter without a map takes a place of its own and answers nothing.
    mBus.dispatchTargetedMessage(kAnimal, ZKPropertyMapMessage(JVRMsg::PushAttentionEventFilter, newMap()));
    EXPECT_EQ(mController->getFilterCount(), 3u);
    struct Case
    {
        Events event;
        char const* reaction;
    };
    // The top filter has no answer, so the search goes down to the wildcard, which stops it before
    // the terrain filter's "Sniff". Falling is mapped nowhere else and still gets "Startle".
    for (Case const& c : {Case{kUpcomingTerrainChange, "Startle"}, Case{kFalling, "Startle"}})
    {
        log.clear();
        raise(c.event);
        EXPECT_EQ(log, std::vector<std::string>{c.reaction}) << "the wildcard-only filter answers everything";
    }
    // Two pops take off the filter without a map and the wildcard, which leaves only the terrain
    // filter above the base mapping.
    send(JVRMsg::PopAttentionEventFilter);
    send(JVRMsg::PopAttentionEventFilter);
    log.clear();
    // Terrain is answered by the filter with "Sniff", falling by nobody, and the push falls
    // through to the base mapping's "Startle", so three events give two log lines.
    raise(kUpcomingTerrainChange);
    raise(kFalling);
    raise(kPushedByAnimal);
    EXPECT_EQ(log, (std::vector<std::string>{"Sniff", "Startle"})) << "unmapped events do nothing";
    // The first pop removes the last filter and the second meets an empty stack, where the count
    // must stay at 0 and not wrap around.
    send(JVRMsg::PopAttentionEventFilter);
    send(JVRMsg::PopAttentionEventFilter);
    EXPECT_EQ(mController->getFilterCount(), 0u) << "popping an empty stack does nothing";
    log.clear();
    raise(kUpcomingTerrainChange);
    EXPECT_EQ(log, std::vector<std::string>{"LookDown"});
}

TEST_F(AttentionEventReactionTest, TrackedReactionsReachedByAnEventAreAnnounced)
{
    using namespace ZKAttentionEventTypes;
    // Three events cover the cases: a tracked reaction, the tracked name "NoReaction", and a
    // reaction left out of the list.
    create(description({{kUpcomingTerrainChange, "LookDown"}, {kPushedByAnimal, "NoReaction"}, {kFalling, "Startle"}},
                       {"LookDown", "NoReaction"}));
    raise(kUpcomingTerrainChange, kBall);
    raise(kPushedByAnimal, kBall);
    raise(kFalling, kBall);
    // Runs "LookDown" by name, without an event. It is in the tracked list, yet a run like this
    // must add no second announcement.
    mBus.dispatchTargetedMessage(kAnimal, ZKUStringTokenMessage(ZKAMsg::TriggerReaction, ZKStringToken("LookDown")));
    EXPECT_EQ(log, (std::vector<std::string>{"LookDown", "NoReaction", "Startle", "LookDown"}));
    // Only the first: "NoReaction" never, untracked "Startle" not, nor a reaction run by name.
    EXPECT_EQ(mTracked.lines, std::vector<std::string>{"7 Toy"});
    // The same reaction is reported with the tracked mark when an event reached it and without the
    // mark when it was run by name.
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"AI Animal: reaction LookDown (tracked)",
                                                       "AI Animal: reaction NoReaction", "AI Animal: reaction Startle",
                                                       "AI Animal: reaction LookDown"}));
}

TEST_F(AttentionEventReactionTest, TheReactionCompleteEventsFollowSetupLockAndUnlock)
{
    create(description({}));
    // With no reaction or event stored, completion falls back to sending "Idle" to the graph.
    send(ZKAMsg::ReactionComplete);
    EXPECT_EQ(mGraph->events, std::vector<std::string>{"Idle"}) << "with nothing set up";
    setupComplete("Sniff", "");
    // The lock protects what is stored: the setup of "Jump" and the clear that follow are ignored,
    // and completing does not use up "Sniff", so it runs twice.
    send(ZKAMsg::LockReactionCompleteEvent);
    setupComplete("", "Jump");
    send(ZKAMsg::ClearReactionCompleteEvent);
    send(ZKAMsg::ReactionComplete);
    send(ZKAMsg::ReactionComplete);
    EXPECT_EQ(log, (std::vector<std::string>{"Sniff", "Sniff"})) << "locked, the stored reaction runs every time";
    // Once unlocked, the new setup takes hold. The first completion sends "Jump" and uses it up,
    // and the second finds nothing and sends "Idle".
    send(ZKAMsg::UnlockReactionCompleteEvent);
    setupComplete("", "Jump");
    send(ZKAMsg::ReactionComplete);
    send(ZKAMsg::ReactionComplete);
    EXPECT_EQ(mGraph->events, (std::vector<std::string>{"Idle", "Jump", "Idle"})) << "unlocked, used once";
}

TEST_F(AttentionEventReactionTest, PoseAndRolloverEventsAreSentOnce)
{
    create(description({}));
    mBus.dispatchTargetedMessage(kAnimal, ZKUStringTokenMessage(ZKAMsg::SetupPoseChangeCompleteEvent, ZKStringToken("Stand")));
    mBus.dispatchTargetedMessage(kAnimal, ZKUStringTokenMessage(ZKAMsg::SetupRolloverCompleteEvent, ZKStringToken("Up")));
    // The first completion sends the stored "Stand" and forgets it. The second sends nothing, as a
    // pose change has no "Idle" to fall back on, unlike a reaction.
    send(ZKAMsg::PoseChangeComplete);
    send(ZKAMsg::PoseChangeComplete);
    // Clearing before completion drops the stored "Up", so it must not appear among the graph's
    // events.
    send(ZKAMsg::ClearRolloverCompleteEvent);
    send(ZKAMsg::RolloverComplete);
    EXPECT_EQ(mGraph->events, std::vector<std::string>{"Stand"});
}

TEST_F(AttentionEventReactionTest, ToolsRaiseTheirEventsWithoutTracking)
{
    using namespace ZKAttentionEventTypes;
    // The three reactions are listed as tracked on purpose: the empty announcement list at the end
    // then shows that events raised in these ways skip tracking.
    create(description({{kPlayerCallingMeEvent, "Sniff"}, {kPlayerScaringMeBadlyEvent, "Startle"},
                        {kSetupReactionEvent, "LookDown"}},
                       {"Sniff", "Startle", "LookDown"}));
    // The two tool messages go to the whole bus, while the slide message is addressed to the
    // animal. The slide both raises the setup event and sends "Slide" to the graph.
    mBus.dispatchMessage(ZKUMessage(JVRMsg::AnimalCallerActivated));
    mBus.dispatchMessage(ZKUMessage(JVRMsg::PoopVacActivated));
    send(ZKAMsg::AnimalOnSlide);
    EXPECT_EQ(log, (std::vector<std::string>{"Sniff", "Startle", "LookDown"}));
    EXPECT_EQ(mGraph->events, std::vector<std::string>{"Slide"});
    EXPECT_TRUE(mTracked.lines.empty());
}

TEST_F(AttentionEventReactionTest, AnEventMapWithoutItsTypeIsIgnored)
{
    // The null event is mapped to a reaction, so a missing type that was read as the null event
    // would show up as "Sniff" in the log.
    create(description({{ZKAttentionEventTypes::kNullEvent, "Sniff"}}));
    mBus.dispatchTargetedMessage(kAnimal, ZKPropertyMapMessage(ZKAMsg::AttentionEventGenerated, newMap()));
    EXPECT_TRUE(log.empty());
}
