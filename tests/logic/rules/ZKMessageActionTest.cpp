/*
 * Checks the actions that send messages, each built by a factory from a property-map description
 * and executed on a bus where inboxes listen. Many descriptions carry a template map from which
 * the fake message factory makes the message, and several actions add entities or values of their
 * own. An inbox has to be subscribed before the action runs, and it copies each payload on
 * delivery, so the results of several executions can be compared afterwards. Broadcast and
 * targeted inboxes are kept apart to show which way a message went.
 */
#include "logic/rules/ActionTestSupport.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKConditionalTargetedEntityMessageSender.h"
#include "logic/rules/ZKEntityActionFactoryManager.h"
#include "logic/rules/ZKSendAttentionEventActionFactory.h"
#include "logic/rules/ZKSendEarnedHeartsMessageActionFactory.h"
#include "logic/rules/ZKSendMessageActionFactory.h"
#include "logic/rules/ZKSendMessageWithPerceivedEntityActionFactory.h"
#include "logic/rules/ZKSendTargetedMessageActionFactory.h"
#include "logic/rules/ZKSendTargetedMessageFromGameStateActionFactory.h"
#include "logic/rules/ZKTrackedBehaviorActionFactory.h"

#include "core/message/IZKUMessageFactory.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "logic/AllocationCounter.h"
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "property/keys/ZKAttentionEventTypes.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <memory>
#include <optional>
#include <vector>

namespace
{
// The two ids must differ, so that an inbox for one never counts messages of the other.
constexpr unsigned int kPing = 31000;
constexpr unsigned int kPlain = 31001;
ZKPropertyKey const kTarget{ZKStringToken("Target")};
ZKPropertyKey const kNote{ZKStringToken("Note")};

// Makes a property-map message for "Ping" (its "Note" carried over) and a plain one for "Plain".
class FakeMessages final : public IZKUMessageFactory
{
public:
    void registerMessagePrototype(unsigned int, ZKUMessage*) override {}
    ZKUMessage* createMessage(unsigned int) const override { return nullptr; }
    ZKUMessage* createMessage(ZKUXMLNode const&) const override { return nullptr; }
    ZKUMessage* createMessage(IZKPropertyMap const& map) const override
    {
        ZKStringToken const type = map.getStringToken(ZKPropertyKey(ZKStringToken("type")), ZKStringToken());
        if (type == ZKStringToken("Plain"))
        {
            return new ZKUMessage(kPlain);
        }
        // An unknown or absent type gives null, which is how a test gets an action with nothing to
        // send.
        if (type != ZKStringToken("Ping"))
        {
            return nullptr;
        }
        auto* const message = new ZKPropertyMapMessage(kPing, nullptr);
        // The message was made without a map, yet getVal() already has one to write into. A
        // template without "Note" is recorded as 0.
        message->getVal()->setProperty(kNote, map.getInt(kNote, 0), kAllocBucketGeneral);
        return message;
    }
};

// Every message of a type sent to one target (or, without one, to everyone), with a copy of its
// payload as it was then.
class Inbox final : public ZKUListener
{
public:
    // Subscribes once, either for a single GUID or for broadcasts; without a target the inbox
    // doesn't see targeted messages.
    Inbox(IZKUMessageHandler& bus, unsigned int type, std::optional<unsigned int> target = std::nullopt)
        : ZKUListener(bus)
    {
        if (target)
        {
            bus.subscribeToTargetedMessage(*target, type, this);
        }
        else
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        auto const* const map = dynamic_cast<ZKPropertyMapMessage const*>(&message);
        // A plain message has no map and is stored as null, so it still counts in size().
        payloads.push_back(map != nullptr ? map->clonePropMap() : nullptr);
    }
    std::size_t size() const { return payloads.size(); }
    // Needs at least one delivered message, and the latest must have carried a map; neither is
    // checked here.
    IZKPropertyMap const& last() const { return *payloads.back(); }
    unsigned int guid(ZKPropertyKey const& key) const
    {
        // A key that is absent reads as the null handle, so it can't be told from a null handle
        // that was really written.
        return last().getEntityHandle(key, ZKEntityHandle::Null).getGUID();
    }

    std::vector<ZKURefCountedPtr<IZKPropertyMap>> payloads;
};

class FakeDataSources final : public IZKDataSourceContainer
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getData(ZKDataSourceType source) const override
    {
        // Other sources have no data, and the setting one has none either until a test fills it
        // in.
        return source == kDataSourceTypeSetting ? setting : nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> setting;
};

class ZKMessageActionTest : public ActionTest
{
protected:
    // The template sits in a map of its own under kPropMapToken, which leaves the outer map free
    // for the action's settings. The "Note" of 5 lets a test see that the template's entries
    // arrive.
    ZKURefCountedPtr<IZKPropertyMap> sending(char const* type) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        ZKURefCountedPtr<IZKPropertyMap> const message = newMap();
        message->setProperty(ZKPropertyKey(ZKStringToken("type")), ZKStringToken(type), kAllocBucketGeneral);
        message->setProperty(kNote, 5, kAllocBucketGeneral);
        description->setProperty(kPropMapToken, message, kAllocBucketGeneral);
        return description;
    }
    // Adds to the description it is given and returns the same one, so calls can be nested as in
    // about(self, sending("Ping")).
    ZKURefCountedPtr<IZKPropertyMap> about(IZKEntity& entity,
                                           ZKURefCountedPtr<IZKPropertyMap> description) const
    {
        ZKComparisonDescription::writeEntity(*description, ZKEntityHandle(&entity, &mManager));
        description->setProperty(kPerceptionInfoTypeToken, ePerceptionInfo_Food, kAllocBucketGeneral);
        return description;
    }
    // An animal with perception records.
    IZKEntity& animal(unsigned int guid)
    {
        IZKEntity& entity = spawn(guid, "Panda");
        // Animals share the fixture's one container, so a record set there later is also seen by
        // an action that was built earlier.
        entity.setProperty(kPerceptionInfoContainerToken, mRecords, kAllocBucketGeneral);
        return entity;
    }
    // Takes a temporary factory, which lives until the calling statement ends and so is still
    // there during execute(). A failed ASSERT_NE leaves run() but not the test that called it.
    static void run(IZKActionFactory&& factory, ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        std::unique_ptr<IZKAction> const action(factory.create(description));
        ASSERT_NE(action, nullptr);
        action->execute();
    }

    FakeMessages mMessages;
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mRecords{new ZKPerceptionInfoContainer};
    Inbox mPings{mBus, kPing};
};

TEST_F(ZKMessageActionTest, SendMessageSendsWhatItsDescriptionNames)
{
    Inbox plain(mBus, kPlain);
    // Neither a description without a template nor one of unknown type stops the factory: run()
    // asserts that an action is built, and executing it sends nothing.
    run(ZKSendMessageActionFactory(mBus, mMessages), newMap());
    run(ZKSendMessageActionFactory(mBus, mMessages), sending("Unknown"));
    EXPECT_EQ(mPings.size() + plain.size(), 0u) << "nothing to send";
    run(ZKSendMessageActionFactory(mBus, mMessages), sending("Ping"));
    run(ZKSendMessageActionFactory(mBus, mMessages), sending("Plain"));
    ASSERT_EQ(mPings.size(), 1u);
    EXPECT_EQ(mPings.last().getInt(kNote), 5);
    EXPECT_EQ(plain.size(), 1u);
}

// Used directly, the factory gets a description that names no entity, and the message goes to
// target 0. Going through the per-entity manager puts entity 12 on the description first, so the
// message goes there.
TEST_F(ZKMessageActionTest, TargetedMessagesGoToTheEntityOrToZero)
{
    Inbox zero(mBus, kPing, 0u);
    Inbox own(mBus, kPing, 12u);
    run(ZKSendTargetedMessageActionFactory(mBus, mMessages), sending("Ping"));
    EXPECT_EQ(zero.size(), 1u);
    IZKEntity& self = spawn(12);
    ZKActionFactoryManager actions;
    actions.addFactory(ZKActionFactoryTypes::kSendTargetedMessage,
                       new ZKSendTargetedMessageActionFactory(mBus, mMessages));
    ZKURefCountedPtr<IZKPropertyMap> const description = sending("Ping");
    // The manager picks the factory by this type; calling a factory directly, as above, doesn't
    // need it.
    description->setProperty(kActionTypeToken, ZKActionFactoryTypes::kSendTargetedMessage,
                             kAllocBucketGeneral);
    std::unique_ptr<IZKAction>(
        ZKEntityActionFactoryManager(actions, ZKEntityHandle(&self, &mManager)).create(description))
        ->execute();
    EXPECT_EQ(own.size(), 1u);
    EXPECT_EQ(mPings.size(), 0u) << "targeted only";
}

// The receiver is looked up at each execute(), so a single action reaches first 3 and then 4. If
// the source has no map, or the map lacks the variable, the message goes to 0 and isn't dropped.
TEST_F(ZKMessageActionTest, TheGameStateChoosesTheReceiverAtEachExecution)
{
    FakeDataSources sources;
    Inbox first(mBus, kPing, 3u);
    Inbox second(mBus, kPing, 4u);
    Inbox zero(mBus, kPing, 0u);
    ZKURefCountedPtr<IZKPropertyMap> const description = sending("Ping");
    // The value stored here is itself a key: it names the variable to read from the setting map.
    description->setProperty(kSourceKeyToken, kTarget, kAllocBucketGeneral);
    description->setProperty(kDataSourceToken, kDataSourceTypeSetting, kAllocBucketGeneral);
    std::unique_ptr<IZKAction> const action(
        ZKSendTargetedMessageFromGameStateActionFactory(mBus, mMessages, sources).create(description));
    action->execute();
    EXPECT_EQ(zero.size(), 1u) << "no tracker";
    sources.setting = newMap();
    action->execute();
    EXPECT_EQ(zero.size(), 2u) << "no variable";
    for (unsigned int target : {3u, 4u})
    {
        sources.setting->setProperty(kTarget, target, kAllocBucketGeneral);
        action->execute();
    }
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
}

// The action is built while there is no food record and finds it at a later execution, so the
// second entity goes from 0 to 2 without a rebuild.
TEST_F(ZKMessageActionTest, APerceivedEntityIsFilledInAsItAppears)
{
    IZKEntity& self = animal(1);
    std::unique_ptr<IZKAction> const action(
        ZKSendMessageWithPerceivedEntityActionFactory(mBus, mMessages).create(about(self, sending("Ping"))));
    action->execute();
    EXPECT_EQ(mPings.guid(kFirstEntityToken), 1u);
    EXPECT_EQ(mPings.guid(kSecondEntityToken), 0u) << "no record yet";
    ZKPerceptionInfo food(ZKEntityHandle(&spawn(2, "Apple"), &mManager), nullptr, mTime);
    mRecords->setPerceptionInfo(ePerceptionInfo_Food, &food);
    action->execute();
    EXPECT_EQ(mPings.guid(kSecondEntityToken), 2u);
    // The record is a local variable while the container belongs to the fixture and lives longer,
    // so the slot is emptied before the record is destroyed.
    mRecords->setPerceptionInfo(ePerceptionInfo_Food, nullptr);

    // Unlike animal(), spawn() alone attaches no perception container. The message is still sent,
    // with no second entity.
    IZKEntity& blind = spawn(5);
    run(ZKSendMessageWithPerceivedEntityActionFactory(mBus, mMessages), about(blind, sending("Ping")));
    EXPECT_EQ(mPings.guid(kSecondEntityToken), 0u) << "no records at all";
}

// Without kIntValueToken in the description the count is 1; with it the stored 3 is sent. No
// message factory is involved, since this action needs no template.
TEST_F(ZKMessageActionTest, EarnedHeartsReportTheEntityAndOneHeartByDefault)
{
    Inbox hearts(mBus, ZKAMsg::EarnedHearts);
    IZKEntity& self = spawn(8);
    run(ZKSendEarnedHeartsMessageActionFactory(mBus), about(self, newMap()));
    ZKURefCountedPtr<IZKPropertyMap> const three = about(self, newMap());
    three->setProperty(kIntValueToken, 3, kAllocBucketGeneral);
    run(ZKSendEarnedHeartsMessageActionFactory(mBus), three);
    ASSERT_EQ(hearts.size(), 2u);
    EXPECT_EQ(hearts.payloads[0]->getInt(kIntValueToken), 1);
    // guid() reads the latest payload, so this looks at the second action's message.
    EXPECT_EQ(hearts.guid(kEntityHandleToken), 8u);
    EXPECT_EQ(hearts.last().getInt(kIntValueToken), 3);
}

// One action runs over three states of the food slot: empty, a record whose entity doesn't exist,
// and a live one. An event goes out each time, with 0, 0 and 2 as the second entity.
TEST_F(ZKMessageActionTest, AnAttentionEventGoesToTheAnimalWithWhatItPerceivesWhileThatLives)
{
    IZKEntity& self = animal(1);
    // Hears only what is targeted at entity 1, so each payload also proves the receiver.
    Inbox attention(mBus, ZKAMsg::AttentionEventGenerated, 1u);
    ZKURefCountedPtr<IZKPropertyMap> const description = about(self, newMap());
    description->setProperty(kAttentionActionToken, ZKAttentionEventTypes::kCursorOverEvent,
                             kAllocBucketGeneral);
    std::unique_ptr<IZKAction> const action(
        ZKSendAttentionEventActionFactory(kAllocBucketGeneral, mBus).create(description));
    // GUID 9 is never spawned. The record exists but its entity doesn't, and the event must then
    // carry 0 instead of 9.
    ZKPerceptionInfo gone(ZKEntityHandle(9, &mManager), nullptr, mTime);
    ZKPerceptionInfo apple(ZKEntityHandle(&spawn(2, "Apple"), &mManager), nullptr, mTime);
    // The first pair fixes the element type of the whole list, so its null needs the cast; the
    // other two are converted to that type.
    for (auto [record, expected] :
         {std::pair{static_cast<ZKPerceptionInfo*>(nullptr), 0u}, {&gone, 0u}, {&apple, 2u}})
    {
        mRecords->setPerceptionInfo(ePerceptionInfo_Food, record);
        action->execute();
        ASSERT_FALSE(attention.payloads.empty());
        EXPECT_EQ(attention.guid(kSecondEntityToken), expected);
    }
    mRecords->setPerceptionInfo(ePerceptionInfo_Food, nullptr);
    EXPECT_EQ(attention.guid(kInitiatorToken), 1u);
    EXPECT_EQ(
        attention.last().getPropertyConst<ZKAttentionEventTypes::eAttentionEvents>(kAttentionEventTypeToken),
        ZKAttentionEventTypes::kCursorOverEvent);
}

TEST_F(ZKMessageActionTest, TrackedBehaviourNamesTheEntityOnlyWhenItLivedAtBuildTime)
{
    Inbox tracked(mBus, ZKAMsg::TrackedBehavior);
    IZKEntity& self = spawn(6);
    run(ZKTrackedBehaviorActionFactory(mBus), about(self, sending("Ping")));
    EXPECT_EQ(tracked.last().getInt(kNote), 5) << "the template's entries are copied";
    EXPECT_EQ(tracked.last().getUnsignedInt(kTrackedEntityGUIDToken, 0u), 6u);
    // With no template and an entity that was never spawned, the action still sends. It leaves the
    // GUID key out instead of writing 44 or 0, which is why the payload is empty.
    ZKURefCountedPtr<IZKPropertyMap> const absent = newMap();
    ZKComparisonDescription::writeEntity(*absent, ZKEntityHandle(44, &mManager));
    run(ZKTrackedBehaviorActionFactory(mBus), absent);
    EXPECT_TRUE(tracked.last().empty()) << "an empty payload";
}

// The sender asks another operator first and returns its answer. The message goes to the entity's
// own GUID just when that answer is true, so entity 1 gets one and entity 2 none.
TEST_F(ZKMessageActionTest, TheConditionalSenderSendsOnlyToAcceptedEntities)
{
    class AcceptsPandas final : public IZKEntityOperator
    {
    public:
        bool operateOnEnt(IZKEntity& entity) override { return entity.getName() == ZKStringToken("Panda"); }
    } pandas;
    Inbox panda(mBus, kPing, 1u);
    Inbox rock(mBus, kPing, 2u);
    ZKPropertyMapMessage const message(kPing, nullptr);
    // The message and the condition are declared before the sender and therefore outlive it.
    ZKConditionalTargetedEntityMessageSender sender(mBus, message, pandas);
    EXPECT_TRUE(sender.operateOnEnt(spawn(1, "Panda")));
    EXPECT_FALSE(sender.operateOnEnt(spawn(2, "Rock")));
    EXPECT_EQ(panda.size(), 1u);
    EXPECT_EQ(rock.size(), 0u);
}

// Once built and executed a first time, these two actions must not allocate again, so they can't
// make a new message or map for each execution.
TEST_F(ZKMessageActionTest, ExecutingPreparedMessagesAllocatesNothing)
{
    IZKEntity& self = animal(1);
    ZKPerceptionInfo apple(ZKEntityHandle(&spawn(2, "Apple"), &mManager), nullptr, mTime);
    mRecords->setPerceptionInfo(ePerceptionInfo_Food, &apple);
    std::unique_ptr<IZKAction> const perceived(
        ZKSendMessageWithPerceivedEntityActionFactory(mBus, mMessages).create(about(self, sending("Ping"))));
    std::unique_ptr<IZKAction> const attention(
        ZKSendAttentionEventActionFactory(kAllocBucketGeneral, mBus).create(about(self, newMap())));
    // This inbox clones every payload, and its allocations would be counted as if the action had
    // made them.
    mBus.unsubscribeToMessage(kPing, &mPings);
    // One run of each before counting keeps any first-time allocations out of the result.
    perceived->execute();
    attention->execute();
    // Declared after all the setup, so the count covers just the 20 executions in the loop.
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
    {
        perceived->execute();
        attention->execute();
    }
    EXPECT_EQ(counter.allocations(), 0u);
    mRecords->setPerceptionInfo(ePerceptionInfo_Food, nullptr);
}
} // namespace
