/*
 * Checks state machines that are stepped when something they watch changes. Machines come from a
 * factory that is given a recording change manager, whose attach and detach entries go into the
 * same log as the state actions, so one string shows how both interleave. A test builds a machine,
 * creates an iterator to enter it, fires an item by its text and compares the log. The last test
 * also drives the observer directly with iterators of plain trees.
 */
#include "logic/statemachine/ZKObserverStateMachine.h"
#include "entity/ZKEntityDataSourceRegistry.h"
#include "logic/gamestate/IZKChangeManager.h"
#include "logic/gamestate/ZKObservableMessageType.h"
#include "logic/gamestate/ZKObservablePropertyKey.h"
#include "logic/statemachine/StateTreeTestSupport.h"
#include "logic/statemachine/ZKObserverStateMachineFactory.h"
#include "logic/statemachine/ZKStateMachineObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// Logs registrations as "attach <what> " and "detach <what> ", and on fire wakes the observers
// registered for an item at once.
class RecordingChangeManager final : public IZKChangeManager
{
public:
    explicit RecordingChangeManager(std::string& log) : mLog(log) {}

    void update() override {}
    void registerObserver(IZKObservable const* observable, IZKObserver* observer) override
    {
        // Logged before the check for duplicates, so a repeated attach shows in the log even
        // though just one registration is kept. All timers have the same text and therefore
        // collapse into one per observer.
        mLog += "attach " + describe(observable) + " ";
        // One registration per observer and item, as the real managers keep.
        if (std::find(mRegistered.begin(), mRegistered.end(),
                      std::make_pair(describe(observable), observer)) == mRegistered.end())
        {
            mRegistered.emplace_back(describe(observable), observer);
        }
    }
    void unregisterObserver(IZKObservable const* observable, IZKObserver* observer) override
    {
        // Also logged when no such registration exists; the removal below takes out one entry at
        // most.
        mLog += "detach " + describe(observable) + " ";
        auto const at =
            std::find(mRegistered.begin(), mRegistered.end(), std::make_pair(describe(observable), observer));
        if (at != mRegistered.end())
        {
            mRegistered.erase(at);
        }
    }
    void notify(IZKObservable const*) override {}
    void accumulateObservers(ZKObserverSet&) override {}
    bool isWatching(IZKObserver const* observer) const override
    {
        return std::any_of(mRegistered.begin(), mRegistered.end(),
                           [observer](auto const& watch) { return watch.second == observer; });
    }

    void fire(std::string const& what)
    {
        // Iterates over a copy, because an update can make the machine change state and so attach
        // or detach, which would invalidate iterators into mRegistered. As a result, an observer
        // detached during the loop is still woken if its turn comes later.
        auto const registered = mRegistered;
        for (auto const& [item, observer] : registered)
        {
            if (item == what)
            {
                // The observers get a null pointer and so do not learn which item changed.
                observer->update(nullptr);
            }
        }
    }
    // This text is the identity of an item: registrations are matched by it and not by pointer, so
    // two objects for the same source and key count as one. A global Score reads "0:Score",
    // message type 42 reads "msg42", and whatever is neither of the two kinds reads "timer".
    static std::string describe(IZKObservable const* observable)
    {
        if (auto const* variable = dynamic_cast<ZKObservablePropertyKey const*>(observable))
        {
            return std::to_string(variable->getDataSource()) + ":" +
                   variable->getPropertyKey().getToken().getStr().c_str();
        }
        if (auto const* type = dynamic_cast<ZKObservableMessageType const*>(observable))
        {
            return "msg" + std::to_string(type->getMessageTypeId());
        }
        return "timer";
    }

private:
    std::string& mLog;
    std::vector<std::pair<std::string, IZKObserver*>> mRegistered;
};

class ZKObserverStateMachineTest : public StateTreeTest
{
protected:
    // A condition on a switch that also reads the variable key of source.
    ZKURefCountedPtr<IZKPropertyMap> watching(char const* name, ZKDataSourceType source,
                                              char const* key) const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = condition(name);
        map->setProperty(kPropertyKeyToken, ZKPropertyKey(ZKStringToken(key)), kAllocBucketGeneral);
        map->setProperty(kDataSourceToken, source, kAllocBucketGeneral);
        return map;
    }
    ZKURefCountedPtr<IZKPropertyMap> transitionOn(char const* target,
                                                  ZKURefCountedPtr<IZKPropertyMap> const& test) const
    {
        // transition() always writes a switch condition, which the next line replaces, so the
        // switch name given here has no effect.
        ZKURefCountedPtr<IZKPropertyMap> map = transition(target, "unused");
        map->setProperty(kConditionToken, test, kAllocBucketGeneral);
        return map;
    }
    // Goes through mMachines, so the result has observers. The inherited build() gives a plain
    // tree without them.
    std::unique_ptr<ZKObserverStateMachine> machine(ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        return std::unique_ptr<ZKObserverStateMachine>(mMachines.createStateMachine(map));
    }

    // Writes to the log that the actions use, which is what lets the tests check whether an attach
    // comes before or after an enter action.
    RecordingChangeManager mChanges{mLog};
    ZKEntityDataSourceRegistry mRegistry;
    // Shares the managers of the base fixture, so the logging actions and the switches work inside
    // these machines too.
    ZKObserverStateMachineFactory mMachines{mChanges, mActions, mComparisons, mRegistry, mErrors};
};

TEST_F(ZKObserverStateMachineTest, AVariableChangeStepsTheMachineOnlyWhileTheWatchingStateIsActive)
{
    std::unique_ptr<ZKObserverStateMachine> const built = machine(
        state("R", "A",
              {state("A", "", {}, {transitionOn("B", watching("go", kDataSourceTypeGlobal, "Score"))}),
               state("B")}));
    EXPECT_TRUE(mLog.empty()) << "building attaches nothing";
    // Creating the iterator is what enters the start states. The "rgo" in the expected log is the
    // reset of the condition on the switch "go", which comes before A's enter action.
    std::unique_ptr<ZKStateMachineIterator> iterator(built->createStateMachineIterator());
    EXPECT_EQ(mLog, "+R rgo +A attach 0:Score attach timer ")
        << "the enter action first, then the observables";

    mLog.clear();
    mChanges.fire("0:Score");
    EXPECT_EQ(mLog, "~A ") << "stepped by the change, the switch still off";
    mSwitches["go"] = true;
    mLog.clear();
    // One change carries the whole move: A exits and detaches, then B is entered and updated
    // twice.
    mChanges.fire("0:Score");
    EXPECT_EQ(mLog, "-A detach 0:Score detach timer +B ~B ~B ") << "the exit action first, then the detach";
    mLog.clear();
    mChanges.fire("0:Score");
    EXPECT_EQ(mLog, "") << "B watches nothing";

    // Destroying the iterator exits the active states, the parent before its child.
    iterator.reset();
    EXPECT_EQ(mLog, "-R -B ");
}

TEST_F(ZKObserverStateMachineTest,
       ObservablesComeVariablesFirstThenMessageTypesThenTimersAndCurrentAnimalIsFixedAtBuild)
{
    ZKURefCountedPtr<IZKPropertyMap> const messageTest = condition("m");
    messageTest->setProperty(kMessageTypeIdToken, 42u, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const group = condition("g");
    // The group is a condition with two more nested in it, so the observables have to be collected
    // from the inner ones as well.
    group->setProperty(kComparisonListToken,
                       listOf({watching("v", kDataSourceTypeFamily, "Hunger"), messageTest}),
                       kAllocBucketGeneral);
    // Six registrations bring the last source handed out to Animal03, which the log prints as 6.
    // They must come before the machine is built, since that is when the current animal is
    // resolved.
    for (unsigned int guid = 1; guid <= 6; ++guid)
    {
        ZKEntityHandle animal(guid, nullptr);
        mRegistry.registerDataSourceForEntity(animal);
    }
    // Stops the test here if the numbering differs, because the expected log below contains the 6
    // literally.
    ASSERT_EQ(mRegistry.getLastHandedOut(), kDataSourceTypeAnimal03);
    std::unique_ptr<ZKObserverStateMachine> const built =
        machine(state("R", "A",
                      {state("A", "", {},
                             {transitionOn("B", group),
                              transitionOn("B", watching("c", kDataSourceTypeCurrentAnimal, "Mood"))}),
                       state("B")}));
    mLog.clear();
    std::unique_ptr<ZKStateMachineIterator> const iterator(built->createStateMachineIterator());
    // The order holds within each transition, not across the state. The group gives 1:Hunger,
    // msg42 and three timers, as many as it has conditions (g, v and m); the second transition
    // then gives 6:Mood and its one timer. Only the outer conditions g and c log a reset.
    EXPECT_EQ(mLog, "+R rg rc +A attach 1:Hunger attach msg42 attach timer attach timer attach timer attach "
                    "6:Mood attach timer ");
}

TEST_F(ZKObserverStateMachineTest, EveryIteratorIsSteppedInCreationOrderAndNoRootGivesNoIterator)
{
    // The switch x is never turned on, so a change only updates A, and the transition back to A is
    // not taken.
    std::unique_ptr<ZKObserverStateMachine> const built = machine(state(
        "R", "A", {state("A", "", {}, {transitionOn("A", watching("x", kDataSourceTypeGlobal, "Tick"))})}));
    std::unique_ptr<ZKStateMachineIterator> const one(built->createStateMachineIterator());
    std::unique_ptr<ZKStateMachineIterator> const two(built->createStateMachineIterator());
    mLog.clear();
    mChanges.fire("0:Tick");
    EXPECT_EQ(mLog, "~A ~A ") << "both iterators, once each";

    std::unique_ptr<ZKConnectedState> const x = build(state("X"));
    std::unique_ptr<ZKConnectedState> const y = build(state("Y"));
    std::unique_ptr<ZKStateMachineIterator> const onX(x->createStateMachineIterator());
    std::unique_ptr<ZKStateMachineIterator> const onY(y->createStateMachineIterator());
    ZKStateMachineObserver observer;
    // Added in the reverse of their creation order, so the expected "~Y ~X " shows that the
    // observer steps in the order of adding.
    observer.addStateMachine(onY.get());
    observer.addStateMachine(onX.get());
    mLog.clear();
    observer.update(nullptr);
    EXPECT_EQ(mLog, "~Y ~X ");
    {
        std::unique_ptr<ZKConnectedState> const z = build(state("Z"));
        // Destroyed at the end of this block, before its tree z. The test does not remove it from
        // the observer, so the observer has to drop it without being told here.
        std::unique_ptr<ZKStateMachineIterator> const early(z->createStateMachineIterator());
        observer.addStateMachine(early.get());
    }
    mLog.clear();
    observer.update(nullptr);
    EXPECT_EQ(mLog, "~Y ~X ") << "an iterator destroyed first is no longer stepped";

    // The start id names no child. That is reported once and leaves a machine without a root,
    // which still exists but gives a null iterator.
    std::unique_ptr<ZKObserverStateMachine> const broken = machine(state("R", "Missing", {state("A")}));
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_EQ(broken->createStateMachineIterator(), nullptr);
    mLog.clear();
    // Without a root these calls must do nothing, and must not crash.
    broken->onEnter();
    broken->onUpdate();
    broken->onExit();
    EXPECT_EQ(mLog, "");
}
} // namespace
