/*
 * Checks how changes reach observers through a change manager. Tests attach observers to variable,
 * message type or timer observables, record a change by a notify, a tracker write or a dispatched
 * message, and then call the manager's update, which is where observers are woken. Registrations
 * live in the manager, so short-lived observables for the same source and key reach the same
 * observers. Most tests use the fixture's own manager; two build a compound one whose child is
 * polled only at some updates. A change has to be recorded before the update that is to deliver
 * it.
 */
#include "logic/gamestate/GameStateTestSupport.h"
#include "logic/gamestate/ZKACompoundChangeManager.h"
#include "logic/gamestate/ZKAGameStateChangeManager.h"
#include "logic/gamestate/ZKATimerChangeManager.h"
#include "logic/gamestate/ZKObservableFactory.h"
#include "logic/gamestate/ZKObservableMessageType.h"
#include "logic/gamestate/ZKObservableTimer.h"
#include "logic/gamestate/ZKObserverSet.h"

#include "core/message/ZKUIntMessage.h"

#include <functional>

namespace
{
// Copies the set in iteration order, so that comparing the vectors checks positions as well as
// membership.
std::vector<IZKObserver*> members(ZKObserverSet const& set)
{
    return {set.begin(), set.end()};
}
} // namespace

TEST(ZKObserverSetTest, KeepsFirstPositionsAndTheOrderOfTheRest)
{
    CountingObserver a, b, c;
    ZKObserverSet set;
    EXPECT_TRUE(set.add(&a));
    EXPECT_TRUE(set.add(&b));
    EXPECT_TRUE(set.add(&c));
    // The refused add must leave the first entry where it stands. Were it moved to the end, the
    // next line would find b, c, a.
    EXPECT_FALSE(set.add(&a));
    EXPECT_EQ(members(set), (std::vector<IZKObserver*>{&a, &b, &c}));
    EXPECT_TRUE(set.remove(&b));
    // Removing an absent observer answers false, and the gap left by b closes without swapping the
    // others.
    EXPECT_FALSE(set.remove(&b));
    EXPECT_EQ(members(set), (std::vector<IZKObserver*>{&a, &c}));
}

class ZKChangeManagerTest : public GameStateTest
{
protected:
    // Returns a fresh observable bound to mChanges. Tests attach through one such temporary and
    // notify or detach through another, which works because source and key identify the
    // registration, not the object.
    ZKObservablePropertyKey variable(ZKDataSourceType source, char const* key)
    {
        return ZKObservablePropertyKey(mChanges, source, k(key));
    }
    // Dispatching only gets the message recorded by the manager; its observers run at the next
    // mChanges.update(). The payload of 1 plays no part in the tests here.
    void send(char const* type) { mBus.dispatchMessage(ZKUIntMessage(typeId(type), 1)); }

    // Shared by the named observers of a test, so that one list shows the order of calls across
    // all of them.
    std::vector<std::string> mLog;
};

TEST_F(ZKChangeManagerTest, WakesEachObserverOnceAfterTheUpdate)
{
    CountingObserver observer;
    variable(kDataSourceTypeGlobal, "Counter").attach(&observer);
    IZKGameStateTracker& tracker = install(kDataSourceTypeGlobal);
    // Three writes of different values to one variable must collapse into a single wake-up.
    for (int value : {1, 2, 3})
    {
        tracker.setVariable<int>(k("Counter"), value);
    }
    EXPECT_EQ(observer.updates, 0) << "changes are only recorded";
    mChanges.update();
    EXPECT_EQ(observer.updates, 1);
    // Nothing was written since the last update, so a count of 2 here would mean that delivered
    // changes stay recorded.
    mChanges.update();
    EXPECT_EQ(observer.updates, 1) << "the record was emptied";
}

TEST_F(ZKChangeManagerTest, DeliversVariablesThenMessagesThenTimersEachObserverAtItsFirstPosition)
{
    // Keys interned in this order sort in this order within a source.
    ZKPropertyKey const first = k("OrderFirst"), second = k("OrderSecond");
    CountingObserver both("both", &mLog), late("late", &mLog), other("other", &mLog),
        message("message", &mLog), otherMessage("otherMessage", &mLog), timer("timer", &mLog),
        family("family", &mLog);
    // Attached roughly in reverse of the expected delivery: the timer first, the variable that
    // sorts first last. A manager that simply followed the order of attaching would fail.
    ZKObservableTimer(mChanges).attach(&timer);
    ZKObservableMessageType(mChanges, typeId("TestOtherMessage")).attach(&otherMessage);
    ZKObservableMessageType(mChanges, typeId("TestIntMessage")).attach(&message);
    ZKObservableMessageType(mChanges, typeId("TestIntMessage")).attach(&both);
    ZKObservablePropertyKey(mChanges, kDataSourceTypeFamily, second).attach(&family);
    ZKObservablePropertyKey(mChanges, kDataSourceTypeGlobal, second).attach(&late);
    // On the second key, late stands before both. It still runs after it, because both is already
    // woken through the first key.
    ZKObservablePropertyKey(mChanges, kDataSourceTypeGlobal, second).attach(&both);
    ZKObservablePropertyKey(mChanges, kDataSourceTypeGlobal, first).attach(&other);
    ZKObservablePropertyKey(mChanges, kDataSourceTypeGlobal, first).attach(&both);

    send("TestIntMessage");
    send("TestOtherMessage");
    // The repeated message must not wake its observers again; "message" is expected once in the
    // log.
    send("TestIntMessage");
    // Notified against the sorted order as well: family before global, and the second key before
    // the first.
    ZKObservablePropertyKey(mChanges, kDataSourceTypeFamily, second).notify();
    ZKObservablePropertyKey(mChanges, kDataSourceTypeGlobal, second).notify();
    ZKObservablePropertyKey(mChanges, kDataSourceTypeGlobal, first).notify();
    mChanges.update();

    // Traced: the first global key gives other and both, the second adds late and skips both, then
    // comes family. The int message adds message and skips both again, the other type adds
    // otherMessage, and the timer closes the list.
    EXPECT_EQ(mLog, (std::vector<std::string>{"other", "both", "late", "family", "message", "otherMessage",
                                              "timer"}));
    // Two variables and a message type that it watches all changed, yet it runs once.
    EXPECT_EQ(both.updates, 1);
}

TEST_F(ZKChangeManagerTest, AChangeMadeDuringDeliveryWaitsForTheNextUpdate)
{
    IZKGameStateTracker& tracker = install(kDataSourceTypeGlobal);
    CountingObserver& score = watch(kDataSourceTypeGlobal, "Score");
    struct Writer : IZKObserver
    {
        // Writes a second variable from inside a delivery, through the same tracker whose change
        // woke it.
        IZKGameStateTracker& tracker;
        explicit Writer(IZKGameStateTracker& t) : tracker(t) {}
        void update(IZKObservable const*) override { tracker.setVariable<float>(k("Score"), 1.0f); }
    } writer(tracker);
    variable(kDataSourceTypeGlobal, "Counter").attach(&writer);

    tracker.setVariable<int>(k("Counter"), 1);
    mChanges.update();
    // The write to Score happened during that update but is held for the next one, so observers
    // that write variables cannot prolong the update they run in.
    EXPECT_EQ(score.updates, 0);
    mChanges.update();
    EXPECT_EQ(score.updates, 1);
}

TEST_F(ZKChangeManagerTest, TimerObserversRunAtEveryPollOfTheirChild)
{
    ZKACompoundChangeManager compound;
    // A period of 3 means the child is polled at one compound update in three, beginning with the
    // very first.
    compound.addChangeManager(new ZKATimerChangeManager, 3);
    CountingObserver timer("timer", &mLog);
    ZKObservableTimer(compound).attach(&timer);
    std::vector<int> polled;
    // Seven updates cover the first poll and two full periods after it.
    for (int update = 0; update < 7; ++update)
    {
        // A timer needs no notify, so comparing the count before and after the update tells
        // whether the child was polled.
        int const before = timer.updates;
        compound.update();
        if (timer.updates != before)
        {
            polled.push_back(update);
        }
    }
    EXPECT_EQ(polled, (std::vector<int>{0, 3, 6}));
}

TEST_F(ZKChangeManagerTest, AChildNotPolledKeepsItsRecord)
{
    ZKACompoundChangeManager compound;
    compound.addChangeManager(new ZKAGameStateChangeManager, 2);
    CountingObserver observer;
    ZKObservablePropertyKey counter(compound, kDataSourceTypeGlobal, k("Counter"));
    counter.attach(&observer);
    // Uses up update 0, at which the child is polled with nothing recorded. The change that
    // follows then meets update 1, which passes the child over.
    compound.update();
    counter.notify();
    compound.update();
    EXPECT_EQ(observer.updates, 0) << "update 1 does not poll a child of period 2";
    // Update 2 polls the child again and delivers the change recorded two updates earlier in the
    // sequence, so a skipped poll delays a change but does not lose it.
    compound.update();
    EXPECT_EQ(observer.updates, 1);
}

TEST_F(ZKChangeManagerTest, SubscribesToAMessageTypeWhileItHasObservers)
{
    CountingObserver a, b;
    ZKObservableMessageType type(mChanges, typeId("TestIntMessage"));
    type.attach(&a);
    type.attach(&b);
    // One of two observers leaves; the subscription has to last for the other.
    type.detach(&a);
    send("TestIntMessage");
    mChanges.update();
    EXPECT_EQ(b.updates, 1);

    type.detach(&b);
    // Sent while the type has no observer. c is attached before the update on purpose: had the
    // message been recorded, c would be woken by it.
    send("TestIntMessage");
    CountingObserver c;
    type.attach(&c);
    mChanges.update();
    EXPECT_EQ(c.updates, 0) << "the manager left the type with its last observer, so nothing was recorded";
    // Still the count from the first message, since b was detached before the second one.
    EXPECT_EQ(b.updates, 1);
}

TEST_F(ZKChangeManagerTest, UnregisteringWhatWasNeverRegisteredChangesNothing)
{
    CountingObserver registered, stranger;
    ZKObservableMessageType type(mChanges, typeId("TestIntMessage"));
    type.attach(&registered);
    // Four cases of a needless detach follow: a type that has another observer, a type without
    // observers, a variable without observers, and the timer.
    type.detach(&stranger);
    ZKObservableMessageType(mChanges, typeId("TestOtherMessage")).detach(&stranger);
    variable(kDataSourceTypeChallenge, "Counter").detach(&stranger);
    ZKObservableTimer(mChanges).detach(&stranger);

    send("TestIntMessage");
    mChanges.update();
    // The stray detach from the same type must cost neither the registered observer its place nor
    // the manager its subscription.
    EXPECT_EQ(registered.updates, 1);
    EXPECT_EQ(stranger.updates, 0);
}

TEST_F(ZKChangeManagerTest, AnObserverDestroyedDuringADeliveryIsNotCalledLaterInIt)
{
    // The second observer's state (as a state machine's would) goes with the first one's action.
    struct Doomed : CountingObserver
    {
        ZKObservablePropertyKey counter;
        // Registers itself under its own address, so the object must stay where it was built; the
        // unique_ptr below sees to that.
        explicit Doomed(ZKObservablePropertyKey const& c) : counter(c) { counter.attach(this); }
        // Detaches before the object is gone. Otherwise the manager would be left holding a
        // pointer to a destroyed observer.
        ~Doomed() override { counter.detach(this); }
    };
    std::unique_ptr<Doomed> doomed;
    struct Destroyer : IZKObserver
    {
        std::unique_ptr<Doomed>& victim;
        explicit Destroyer(std::unique_ptr<Doomed>& v) : victim(v) {}
        // Runs the other observer's destructor, and with it a detach, while the manager is in the
        // middle of delivering the same variable.
        void update(IZKObservable const*) override { victim.reset(); }
    } destroyer(doomed);
    // Attached ahead of the doomed observer so that it runs first. The other way round, the victim
    // would already have been called when it is destroyed.
    variable(kDataSourceTypeGlobal, "Counter").attach(&destroyer);
    doomed = std::make_unique<Doomed>(variable(kDataSourceTypeGlobal, "Counter"));

    variable(kDataSourceTypeGlobal, "Counter").notify();
    mChanges.update();
    // Shows that the destroyer ran; the destroyed observer has no count left to read.
    EXPECT_EQ(doomed, nullptr);

    // The destroyer is still attached and runs again here, where resetting the empty pointer does
    // nothing.
    CountingObserver survivor;
    variable(kDataSourceTypeGlobal, "Counter").attach(&survivor);
    variable(kDataSourceTypeGlobal, "Counter").notify();
    mChanges.update();
    EXPECT_EQ(survivor.updates, 1) << "later deliveries run as before";
}

// An observer watching two changed variables drops one of its watches while an earlier observer of
// the same delivery runs: its other watch still wakes it. Dropping its last watch, or destroying it,
// keeps it out of the rest of the delivery.
TEST_F(ZKChangeManagerTest, DroppingOneWatchDuringADeliveryKeepsTheObserversOthers)
{
    struct Dropper : IZKObserver
    {
        // Exchanged between the rounds below, so that the same early observer does a different
        // removal each time. It must be set before the first update that wakes the dropper.
        std::function<void()> action;
        void update(IZKObservable const*) override { action(); }
    } dropper;
    CountingObserver watcher;
    // Global variables come before setting ones: the dropper runs first.
    ZKObservablePropertyKey trigger = variable(kDataSourceTypeGlobal, "Trigger");
    trigger.attach(&dropper);
    variable(kDataSourceTypeSetting, "First").attach(&watcher);
    variable(kDataSourceTypeSetting, "Second").attach(&watcher);

    // Only First is dropped. Both setting variables are recorded by then, so the watcher has to be
    // reached through Second.
    dropper.action = [&] { variable(kDataSourceTypeSetting, "First").detach(&watcher); };
    trigger.notify();
    variable(kDataSourceTypeSetting, "First").notify();
    variable(kDataSourceTypeSetting, "Second").notify();
    mChanges.update();
    EXPECT_EQ(watcher.updates, 1) << "the watch of \"Second\" still stands";

    // Restores the watch that the first round removed, so the watcher starts the second round with
    // both.
    variable(kDataSourceTypeSetting, "First").attach(&watcher);
    dropper.action = [&]
    {
        variable(kDataSourceTypeSetting, "First").detach(&watcher);
        variable(kDataSourceTypeSetting, "Second").detach(&watcher);
    };
    trigger.notify();
    variable(kDataSourceTypeSetting, "First").notify();
    mChanges.update();
    EXPECT_EQ(watcher.updates, 1) << "no watch is left";

    // An observer destroyed by the dropper, watching through a message type and a variable.
    auto doomed = std::make_unique<CountingObserver>();
    ZKObservableMessageType message(mChanges, typeId("TestIntMessage"));
    message.attach(doomed.get());
    variable(kDataSourceTypeSetting, "First").attach(doomed.get());
    // Both watches go while the pointer is still valid. After the reset, doomed.get() would be
    // null and could no longer name the observer to detach.
    dropper.action = [&]
    {
        message.detach(doomed.get());
        variable(kDataSourceTypeSetting, "First").detach(doomed.get());
        doomed.reset();
    };
    // The trigger is a global variable, so the dropper runs before the setting variable and before
    // the message, and the observer is gone by the time either is reached.
    trigger.notify();
    variable(kDataSourceTypeSetting, "First").notify();
    send("TestIntMessage");
    mChanges.update();
    EXPECT_EQ(doomed, nullptr);
}

TEST_F(ZKChangeManagerTest, ObservablesOfTheFactoryRegisterWithItsManager)
{
    ZKObservableFactory const factory(mChanges);
    // The arguments select the kind of observable: source and key for a variable, a type id for a
    // message type, nothing for the timer. The caller owns what is returned.
    std::unique_ptr<IZKObservable> const counter(
        factory.createObservable({kDataSourceTypeSetting, k("Counter")}));
    std::unique_ptr<IZKObservable> const message(factory.createObservable(typeId("TestIntMessage")));
    std::unique_ptr<IZKObservable> const timer(factory.createObservable());
    EXPECT_EQ(counter->getType(), IZKObservable::kTypePropertyKey);
    EXPECT_EQ(message->getType(), IZKObservable::kTypeMessageType);
    EXPECT_EQ(timer->getType(), IZKObservable::kTypeTimer);
    CountingObserver observer;
    counter->attach(&observer);
    counter->notify();
    EXPECT_EQ(observer.updates, 0);
    // The observer is woken by updating mChanges itself, which shows that the factory bound the
    // observable to that manager.
    mChanges.update();
    EXPECT_EQ(observer.updates, 1);
}
