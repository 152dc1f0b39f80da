/*
 * Fixes the rules of the message bus: priority order, double subscriptions, targets, queued
 * messages, and above all what happens when listeners subscribe, leave, die or dispatch again in
 * the middle of a dispatch. Listeners made by the fixture write "name:type" to a shared log and
 * then run their onMessage action, through which a test changes the bus from inside. Each test
 * dispatches and compares the log taken since the last check. Changes to the type being dispatched
 * wait until its outermost dispatch ends; destruction counts at once.
 */
#include "core/message/BusTestSupport.h"

#include "core/message/ZKUMessageManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class ZKUMessageManagerTest : public ::testing::Test
{
protected:
    // The fixture owns the listener; the returned pointer is good until destroy is called with it
    // or the fixture ends.
    LoggingListener* make(char const* name, int priority = 0)
    {
        mListeners.push_back(std::make_unique<LoggingListener>(name, priority, mBus, mLog));
        return mListeners.back().get();
    }
    // Destroys a listener made by make, as its owner would.
    void destroy(LoggingListener* listener)
    {
        for (auto& owned : mListeners)
        {
            if (owned.get() == listener)
            {
                // The entry stays in the vector as null, so the loop is not disturbed and no other
                // listener moves.
                owned.reset();
            }
        }
    }
    // Empties the log as it returns it, so each check sees only what was logged since the one
    // before.
    BusLog take() { return std::exchange(mLog, {}); }

    ZKUMessageManager mBus;
    BusLog mLog;
    // Destroyed before the bus.
    std::vector<std::unique_ptr<LoggingListener>> mListeners;
};

TEST_F(ZKUMessageManagerTest, ListenersRunFromHighestToLowestPriority)
{
    // Subscribed out of order on purpose, so that the order in the log can only come from the
    // priorities.
    make("zero", 0)->subscribe(1);
    make("minus3", -3)->subscribe(1);
    make("five", 5)->subscribe(1);
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"five:1", "zero:1", "minus3:1"}));

    make("ten", 10)->subscribe(1);
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"ten:1", "five:1", "zero:1", "minus3:1"}));
    mBus.dispatchMessage(ZKUMessage(2));
    EXPECT_TRUE(take().empty());
}

TEST_F(ZKUMessageManagerTest, ASecondSubscriptionIsASecondSlot)
{
    LoggingListener* const twice = make("twice");
    twice->subscribe(1);
    twice->subscribe(1);
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"twice:1", "twice:1"}));
    // One unsubscription gives up one slot, so the listener still hears the message once.
    twice->unsubscribe(1);
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"twice:1"}));
    twice->unsubscribe(1);
    // No slot is left for this call, and it changes nothing.
    twice->unsubscribe(1);
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_TRUE(take().empty());
}

TEST_F(ZKUMessageManagerTest, SubscriptionChangesDuringADispatchTakeEffectAfterIt)
{
    LoggingListener* const first = make("first", 5);
    LoggingListener* const second = make("second", 0);
    LoggingListener* const newcomer = make("newcomer", 10);
    LoggingListener* const fickle = make("fickle", 10);
    first->subscribe(1);
    second->subscribe(1);
    first->onMessage = [&](ZKUMessage const&)
    {
        first->unsubscribe(1);
        second->unsubscribe(1);
        newcomer->subscribe(1);
        // The newest request for a listener wins: fickle ends up not subscribed.
        fickle->subscribe(1);
        fickle->unsubscribe(1);
    };
    mBus.dispatchMessage(ZKUMessage(1));
    // second still runs although its removal was requested before its turn, and newcomer does not
    // run although its priority is the highest. Both changes show in the next dispatch.
    EXPECT_EQ(take(), (BusLog{"first:1", "second:1"}));
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"newcomer:1"}));
}

TEST_F(ZKUMessageManagerTest, ChangesToOtherTypesDuringADispatchTakeEffectAtOnce)
{
    LoggingListener* const sender = make("sender");
    LoggingListener* const other = make("other");
    sender->subscribe(1);
    sender->onMessage = [&](ZKUMessage const&)
    {
        // Type 2 is not being dispatched, so nothing has to wait and the nested dispatch already
        // finds the new listener.
        other->subscribe(2);
        mBus.dispatchMessage(ZKUMessage(2));
    };
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"sender:1", "other:2"}));
}

TEST_F(ZKUMessageManagerTest, TypesDispatchedInTurnReachTheirOwnListenersAsBucketsComeAndGo)
{
    // More types than the bus keeps at hand, from several registries' ranges, dispatched in turn.
    std::vector<unsigned int> types;
    // Five ranges of 40 types make 200 buckets with one listener each.
    for (unsigned int base : {1u, 4000u, 5000u, 11000u, 1u << 20})
    {
        for (unsigned int n = 0; n < 40; ++n)
        {
            types.push_back(base + n);
            make("l")->subscribe(base + n);
        }
    }
    // The second round comes back to types after many others were dispatched in between, so a
    // stale bucket remembered by the bus would show as a wrong or missing entry.
    for (int round = 0; round < 2; ++round)
    {
        for (unsigned int const type : types)
        {
            mBus.dispatchMessage(ZKUMessage(type));
            EXPECT_EQ(take(), (BusLog{"l:" + std::to_string(type)}));
        }
    }

    // The last listener's leaving deletes the bucket; a later subscription makes a new one.
    unsigned int const far = types.back();
    // The last listener made is the only one on the type far, so its destruction empties that
    // bucket.
    destroy(mListeners.back().get());
    mBus.dispatchMessage(ZKUMessage(far));
    EXPECT_TRUE(take().empty());
    LoggingListener* const newcomer = make("newcomer");
    newcomer->subscribe(far);
    mBus.dispatchMessage(ZKUMessage(far));
    // Type 1 is sent as well, to show that replacing one bucket leaves the others working.
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"newcomer:" + std::to_string(far), "l:1"}));
    newcomer->unsubscribe(far);
    mBus.dispatchMessage(ZKUMessage(far));
    EXPECT_TRUE(take().empty());
}

TEST_F(ZKUMessageManagerTest, TargetedAndUntargetedSubscriptionsAreApart)
{
    LoggingListener* const everyone = make("everyone");
    LoggingListener* const seven = make("seven");
    LoggingListener* const eight = make("eight");
    everyone->subscribe(1);
    // The first number is the target and the second the type.
    mBus.subscribeToTargetedMessage(7, 1, seven);
    mBus.subscribeToTargetedMessage(8, 1, eight);
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"everyone:1"}));
    mBus.dispatchTargetedMessage(7, ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"seven:1"}));
    // Neither a target without listeners nor a known target with another type reaches anyone.
    mBus.dispatchTargetedMessage(9, ZKUMessage(1));
    mBus.dispatchTargetedMessage(7, ZKUMessage(2));
    EXPECT_TRUE(take().empty());

    mBus.unsubscribeToTargetedMessage(7, 1, seven);
    // seven never subscribed with target 8, so this must leave eight's subscription alone.
    mBus.unsubscribeToTargetedMessage(8, 1, seven);
    mBus.dispatchTargetedMessage(7, ZKUMessage(1));
    mBus.dispatchTargetedMessage(8, ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"eight:1"}));
    // A listener destroyed while subscribed with a target leaves its table.
    destroy(eight);
    mBus.dispatchTargetedMessage(8, ZKUMessage(1));
    EXPECT_TRUE(take().empty());
}

TEST_F(ZKUMessageManagerTest, AListenerDestroyedDuringADispatchIsSkipped)
{
    // By priority the order is killer, victim, self, last, so the victim dies before its turn and
    // self dies during it.
    LoggingListener* const killer = make("killer", 5);
    LoggingListener* const victim = make("victim", 0);
    LoggingListener* const last = make("last", -5);
    LoggingListener* const self = make("self", -1);
    for (LoggingListener* listener : {killer, victim, last, self})
    {
        listener->subscribe(1);
        listener->subscribe(2);
    }
    killer->onMessage = [&](ZKUMessage const&) { destroy(victim); };
    self->onMessage = [&](ZKUMessage const&) { destroy(self); };
    mBus.dispatchMessage(ZKUMessage(1));
    // self appears because a listener logs before it runs its action; last shows that the walk
    // goes on past both gaps.
    EXPECT_EQ(take(), (BusLog{"killer:1", "self:1", "last:1"}));
    killer->onMessage = nullptr;
    // Type 2 was not being dispatched when the two died, yet they must be gone from its bucket
    // too.
    mBus.dispatchMessage(ZKUMessage(2));
    EXPECT_EQ(take(), (BusLog{"killer:2", "last:2"}));
}

// The last listener of a bucket normally leaves through the bus, which deletes the bucket; in
// the middle of the bucket's own dispatch the bucket must survive, and no deferred change may
// still name the destroyed listener.
TEST_F(ZKUMessageManagerTest, DestroyingTheLastListenerOfADispatchingBucketIsSafe)
{
    LoggingListener* const alone = make("alone");
    alone->subscribe(1);
    alone->onMessage = [&](ZKUMessage const&) { destroy(alone); };
    mBus.dispatchMessage(ZKUMessage(1));
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"alone:1"}));

    LoggingListener* const host = make("host", 5);
    LoggingListener* const guest = make("guest");
    LoggingListener* const leaver = make("leaver");
    host->subscribe(1);
    leaver->subscribe(1);
    host->onMessage = [&](ZKUMessage const&)
    {
        // When destroyed, guest has only a waiting subscription and leaver a slot with a waiting
        // removal. Carrying out either request after the dispatch would use a dead listener.
        guest->subscribe(1);
        leaver->unsubscribe(1);
        destroy(guest);
        destroy(leaver);
        // Now the last listener, with its own unsubscription pending.
        host->unsubscribe(1);
        destroy(host);
    };
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"host:1"}));
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_TRUE(take().empty());
    // The emptied bucket takes listeners again.
    make("later")->subscribe(1);
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"later:1"}));
}

// A listener that dispatches the type being dispatched runs the same bucket re-entrantly: changes
// made meanwhile must wait for the outer dispatch, whose walk needs the slots as they were.
TEST_F(ZKUMessageManagerTest, ReentrantDispatchOfTheSameTypeKeepsTheOuterWalkIntact)
{
    LoggingListener* const echo = make("echo", 5);
    LoggingListener* const after = make("after", 0);
    LoggingListener* const joiner = make("joiner", 10);
    echo->subscribe(1);
    after->subscribe(1);
    int depth = 0;
    echo->onMessage = [&](ZKUMessage const&)
    {
        // Only the first call dispatches again, which keeps the recursion to two levels; later
        // calls change subscriptions instead.
        if (++depth == 1)
        {
            mBus.dispatchMessage(ZKUMessage(1));
        }
        else
        {
            joiner->subscribe(1);
            after->unsubscribe(1);
        }
    };
    mBus.dispatchMessage(ZKUMessage(1));
    // The inner dispatch runs echo and after, then the outer one goes on to after. Had the changes
    // been applied when the inner dispatch ended, after would have lost its second call, and
    // joiner's slot at the front would have shifted the outer walk.
    EXPECT_EQ(take(), (BusLog{"echo:1", "echo:1", "after:1", "after:1"}));
    mBus.dispatchMessage(ZKUMessage(1));
    EXPECT_EQ(take(), (BusLog{"joiner:1", "echo:1"}));
}

TEST_F(ZKUMessageManagerTest, QueuedMessagesGoOutInOrderAtTheNextUpdateAndAreDeleted)
{
    int deletions = 0;
    LoggingListener* const listener = make("listener");
    LoggingListener* const echo = make("echo");
    listener->subscribe(1);
    listener->subscribe(2);
    listener->subscribe(3);
    listener->subscribe(4);
    echo->subscribe(9);
    listener->onMessage = [&](ZKUMessage const& message)
    {
        if (message.getTypeId() == 1)
        {
            // A direct dispatch goes out at once even during an update, so echo:9 comes before
            // listener:2, while the message queued next waits for the following update.
            mBus.dispatchMessage(ZKUMessage(9));
            mBus.enqueueMessage(new CountedMessage(4, deletions));
        }
    };
    mBus.enqueueMessage(new CountedMessage(1, deletions));
    mBus.enqueueMessage(new CountedMessage(2, deletions));
    mBus.enqueueMessage(new CountedMessage(3, deletions));
    // A null message is ignored and takes no place in the queue.
    mBus.enqueueMessage(nullptr);
    EXPECT_TRUE(take().empty());
    mBus.update();
    EXPECT_EQ(take(), (BusLog{"listener:1", "echo:9", "listener:2", "listener:3"}));
    // The fourth message is still queued, so only the three that went out have been deleted.
    EXPECT_EQ(deletions, 3);
    mBus.update();
    EXPECT_EQ(take(), (BusLog{"listener:4"}));
    EXPECT_EQ(deletions, 4);
}

TEST(ZKUMessageManagerShutdownTest, DestroyingTheBusDeletesQueuedMessages)
{
    // Declared outside the block because the messages write to it while the bus is being
    // destroyed.
    int deletions = 0;
    {
        ZKUMessageManager bus;
        bus.enqueueMessage(new CountedMessage(1, deletions));
        bus.enqueueMessage(new CountedMessage(2, deletions));
    }
    // No update ran, so both deletions come from the bus's destructor.
    EXPECT_EQ(deletions, 2);
}
} // namespace
