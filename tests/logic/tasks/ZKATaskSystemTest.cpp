/*
 * Runs a ZKATaskSystem over small tasks whose machines log "+id" on starting and "-id" on
 * stopping, and reads the outcome from that log, from saved maps and from game state trackers. The
 * fixture declares five tasks, which the tests start and stop through loads, messages and setting
 * ids. The log is shared, so an expected string also fixes the order of events. A test that needs
 * a tree of several states registers the extra factories first, adds the tree to the resources,
 * creates the task that names it, then starts the task and calls update().
 */
#include "logic/tasks/ZKATaskSystem.h"

#include "core/message/ZKAMsg.h"
#include "logic/rules/ZKAlwaysTrueComparisonFactory.h"
#include "logic/statemachine/ZKObserverStateMachine.h"
#include "logic/statemachine/ZKStateMachineIterator.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "logic/tasks/ZKATaskProgressNotifier.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

namespace
{
// Dispatches a bare message of the type its "Label" names.
class DispatchingActionFactory final : public IZKActionFactory
{
public:
    explicit DispatchingActionFactory(IZKUMessageHandler& bus) : mBus(bus) {}
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        struct Dispatch final : IZKAction
        {
            Dispatch(IZKUMessageHandler& bus, unsigned int type) : bus(bus), type(type) {}
            void execute() override { bus.dispatchMessage(ZKUMessage(type)); }
            IZKUMessageHandler& bus;
            unsigned int type;
        };
        // The name is resolved to a type id here, when the action is built, so execute() has
        // nothing left to look up.
        return new Dispatch(mBus, ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(
                                      description->getStringToken(kLabel)));
    }

private:
    IZKUMessageHandler& mBus;
};

class ZKATaskSystemTest : public TaskSystemTest
{
protected:
    ZKATaskSystemTest()
    {
        // The progress test sets "Hearts" through this global tracker, so it has to exist before
        // that test's task is activated.
        mTasks.createGameStateTracker(kDataSourceTypeGlobal, nullptr);
        // The second argument decides what starts a task: a load starts A and B,
        // StartChallengeTask starts C, and the setting ids "Town" and "Park" start S1 and S12.
        mTasks.createGameTasks(
            taskData({task("A", {"Global"}), task("B", {"Global", "Achievement"}), task("C", {"Challenge"}),
                      task("S1", {"Town"}), task("S12", {"Town", "Park"})}));
    }

    // Version 0 stands for a new game, whose completed list is ignored; the tests use version 1
    // when the list is to be read.
    void load(unsigned int version, ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        mTasks.loadFromPropertyMap(*map, version);
    }
    // Saves into a fresh map and returns the ids in their stored order, so callers can check the
    // order as well as the content.
    std::vector<std::string> savedCompleted()
    {
        ZKURefCountedPtr<IZKPropertyMap> const saved = newMap();
        mTasks.saveToPropertyMap(*saved);
        std::vector<std::string> ids;
        for (PropertyTypeValuePair const& element : *saved->getPropertyVector(kTaskCompletedListToken))
        {
            ids.push_back(element.value->get<ZKIdentifier>().getToken().getStr().c_str());
        }
        return ids;
    }
    ZKURefCountedPtr<IZKPropertyMap> completedList(std::initializer_list<char const*> ids)
    {
        ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
        for (char const* i : ids)
        {
            // The entries are typed as identifiers, the same form savedCompleted() reads back out
            // of a save.
            list->addProperty(
                kPropertyType_Identifier,
                ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, tag(i)));
        }
        return description().set("TaskCompletedList", list).map();
    }
    void setting(char const* id)
    {
        mTasks.activateSettingTasks(*description().set("SettingID", tag(id)).map());
    }

    // As a member of the derived fixture this is built after the inherited bus, resources and
    // factories it is given, and destroyed before them.
    ZKATaskSystem mTasks{mBus,      mResources, mActions,        mComparisons,
                         mKeyTypes, mRegistry,  mTokenConstants, mErrors};
};

TEST_F(ZKATaskSystemTest, EveryLoadRestartsTheIncompleteGlobalTasksOnce)
{
    load(0, completedList({"A"}));
    EXPECT_EQ(mLog, "+A +B ") << "a new game ignores any completed list";
    // The second load finds A and B running. A count of 1 afterwards, not 2, means the earlier run
    // was ended before the new one began.
    load(0, newMap());
    EXPECT_EQ(running("A"), 1);
    EXPECT_EQ(running("B"), 1);
    load(1, completedList({"B"}));
    EXPECT_EQ(running("A"), 1);
    EXPECT_EQ(running("B"), 0) << "a complete global task is not activated";
    EXPECT_TRUE(mTasks.findTaskByID(tag("B"))->isComplete());
    // A load must leave challenge and setting tasks alone; they wait for their own triggers.
    EXPECT_EQ(running("C") + running("S1"), 0);
}

TEST_F(ZKATaskSystemTest, CompletedIdsNoTaskHasAreSavedAgainAfterTheKnownOnes)
{
    // The loaded order is Retired, B, A, but the save gives A, B, Retired: known ids follow the
    // order of the tasks, and an id without a task is kept and put last.
    load(1, completedList({"Retired", "B", "A"}));
    EXPECT_EQ(savedCompleted(), (std::vector<std::string>{"A", "B", "Retired"}));
    // Loading an empty list clears both the completion of A and B and the kept "Retired".
    load(1, completedList({}));
    EXPECT_TRUE(savedCompleted().empty());
}

TEST_F(ZKATaskSystemTest, CompletionMessagesCompleteWithoutStoppingTheTask)
{
    load(0, newMap());
    send("TaskCompleted", description().set("TaskID", tag("A")));
    send("AchievementCompleted", description().set("TaskID", tag("B")));
    // No task has this id. The save below shows that it is dropped, unlike an unknown id that came
    // from a loaded list.
    send("TaskCompleted", description().set("TaskID", tag("Nobody")));
    EXPECT_TRUE(mTasks.findTaskByID(tag("A"))->isComplete());
    EXPECT_TRUE(mTasks.findTaskByID(tag("B"))->isComplete());
    EXPECT_EQ(running("A"), 1);
    EXPECT_EQ(savedCompleted(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(ZKATaskSystemTest, AChallengeRunsFromItsStartToItsEnd)
{
    // Ending with no challenge under way does nothing and leaves no current challenge.
    send("EndChallengeTask", description());
    EXPECT_EQ(mTasks.getTaskManager().getCurrentChallenge(), nullptr);
    send("StartChallengeTask", description().set("StateID", tag("C")));
    EXPECT_EQ(running("C"), 1);
    // An unknown id neither stops C nor replaces it as the current challenge.
    send("StartChallengeTask", description().set("StateID", tag("Nobody")));
    EXPECT_EQ(mTasks.getTaskManager().getCurrentChallenge(), mTasks.findTaskByID(tag("C")));
    send("QuitChallengeTask", description());
    EXPECT_EQ(running("C"), 0);
    // C has already been quit, so this adds no second "-C " to the log.
    send("EndChallengeTask", description());
    EXPECT_EQ(mLog, "+C -C ");
}

TEST_F(ZKATaskSystemTest, SettingIdsAccumulateUntilTheSettingTasksAreDeactivated)
{
    // With "Town" as the sole id, both S1 and S12 carry all the ids set so far, so both start.
    setting("Town");
    EXPECT_EQ(mLog, "+S1 +S12 ");
    // A second setting without a deactivation in between adds its id to the first.
    setting("Park");
    // The ids are now Town and Park, and a task must carry both to be activated. S12 does and
    // starts a second time; S1 has Town alone, so its count stays at 1.
    EXPECT_EQ(mTasks.getSettingTags().size(), 2u);
    EXPECT_EQ(count("+S1 "), 1);
    EXPECT_EQ(count("+S12 "), 2);
    // The same match against both ids picks the tasks to stop, so S1 keeps running. The ids are
    // cleared afterwards, which lets the next setting begin from an empty set.
    mTasks.deactivateSettingTasks();
    EXPECT_EQ(running("S1"), 1) << "only tasks carrying both ids are deactivated";
    EXPECT_EQ(running("S12"), 0);
    EXPECT_TRUE(mTasks.getSettingTags().empty());
}

TEST_F(ZKATaskSystemTest, DescribedOperatorsRunWhileTheTaskIsActiveAndNeedTheirDataSource)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const empty = operators({});
    // operators() hands back a const map while the resources are given a mutable one, hence the
    // cast; both pointers refer to the same map.
    mResources.add(u"Ops/Empty", ZKURefCountedPtr<IZKPropertyMap>(const_cast<IZKPropertyMap*>(empty.get())));
    mTasks.createGameTasks(taskData(
        {task("WithSource", {"Ops"})
             .set("TaskGameStateOperators", ZKUResourceName(u"Ops/Empty"))
             .set("DataSource", kDataSourceTypeChallenge),
         task("WithoutSource", {"Lone"}).set("TaskGameStateOperators", ZKUResourceName(u"Ops/Empty"))}));
    // The challenge tracker shows whether the operators are in place. A task without "DataSource"
    // does not bring it into being, WithSource creates it on activation, and deactivating
    // WithSource removes it again.
    mTasks.findTaskByID(tag("WithoutSource"))->activate();
    EXPECT_EQ(mTasks.getGameStateTracker(kDataSourceTypeChallenge), nullptr);
    mTasks.findTaskByID(tag("WithSource"))->activate();
    EXPECT_NE(mTasks.getGameStateTracker(kDataSourceTypeChallenge), nullptr);
    mTasks.findTaskByID(tag("WithSource"))->deactivate();
    EXPECT_EQ(mTasks.getGameStateTracker(kDataSourceTypeChallenge), nullptr);
}

TEST_F(ZKATaskSystemTest, AProgressThresholdWithoutIncrementStepsByItself)
{
    mTasks.createGameTasks(taskData({task("P", {"Progress"})
                                         .key("TaskVariableKey", "Hearts")
                                         .set("TaskVariableValue", 100)
                                         .key("ProgressThresholdKey", "Threshold25")
                                         .key("TokenAwardKey", "Step10")}));
    IZKAGameTask& task = *mTasks.findTaskByID(tag("P"));
    ZKGameTaskUIData ui;
    task.getUIData(ui);
    // The award comes from what the key "Step10" resolves to, not from a number in the task's
    // description.
    EXPECT_EQ(ui.tokenAward, 10u);
    // Subscribed before the task is activated, so that a pop-up sent during activation would be
    // counted too.
    SentMaps popUps(mBus, {ZKAMsg::ShowTextPopUp});
    task.activate();
    for (int hearts : {30, 40, 55})
    {
        mTasks.getGameStateTracker(kDataSourceTypeGlobal)->setVariable(k("Hearts"), hearts);
        // Updating after each value lets the task see 30, 40 and 55 one by one instead of just the
        // last.
        mTasks.update();
    }
    // The result fits steps of 25 towards the target of 100: 30 passes 25 and moves the next step
    // to 50, 40 falls short of it, and 55 passes it.
    EXPECT_EQ(popUps.sent.size(), 2u) << "at 30 and 55";
}

TEST_F(ZKATaskSystemTest, AChallengeMayEndItselfFromItsOwnStateMachine)
{
    // Both factories must be registered before the tree is built, since its descriptions name
    // their types.
    mActions.addFactory(ZKActionFactoryTypes::kSendMessage, new DispatchingActionFactory(mBus));
    mComparisons.addFactory(ZKComparisonFactoryTypes::kAlwaysTrueComparison,
                            new ZKAlwaysTrueComparisonFactory);
    // Entering this state dispatches EndChallengeTask from inside the machine's own step. Its
    // enter action logs nothing, so no "+Ending " appears in the expected log.
    Description ending = description();
    ending.set("StateID", tag("Ending"))
        .set("EnterAction", description()
                                .set("ActionType", ZKActionFactoryTypes::kSendMessage)
                                .set("Label", ZKStringToken("EndChallengeTask"))
                                .map())
        .set("UpdateAction", loggingAction(""))
        .set("ExitAction", loggingAction("-Ending "));
    Description waiting = description();
    waiting.set("StateID", tag("Waiting"))
        .set("EnterAction", loggingAction("+Waiting "))
        .set("UpdateAction", loggingAction(""))
        .set("ExitAction", loggingAction(""))
        .set("TransitionList",
             listOf({description()
                         .set("OutStateID", ZKStringToken("Ending"))
                         .set("Condition",
                              description()
                                  .set("ComparisonType", ZKComparisonFactoryTypes::kAlwaysTrueComparison)
                                  .map())
                         .map()}));
    Description root = description();
    root.set("StateID", tag("Root"))
        .set("StartStateID", ZKStringToken("Waiting"))
        .set("EnterAction", loggingAction(""))
        .set("UpdateAction", loggingAction(""))
        .set("ExitAction", loggingAction(""))
        .set("StateList", listOf({waiting.map(), ending.map()}));
    mResources.add(u"Trees/SelfEnding", root.map());
    mTasks.createGameTasks(taskData(
        {task("Self", {"Challenge"}).set("TaskStateMachine", ZKUResourceName(u"Trees/SelfEnding"))}));
    send("StartChallengeTask", description().set("StateID", tag("Self")));
    // This step takes the transition from Waiting to Ending, whose enter action asks for the
    // challenge to end while the machine is still executing. The machine has to survive until the
    // step is over; "-Ending " then shows that the new state was left properly.
    mTasks.update();
    EXPECT_EQ(mLog, "+Waiting -Ending ") << "the machine ends after its step";
}

TEST_F(ZKATaskSystemTest, AnEntitysStateMachineIsBuiltForItAndOwnedByTheCaller)
{
    // Kept in a variable because the test looks into this same map after the machine is built.
    ZKURefCountedPtr<IZKPropertyMap> const enter = loggingAction("+E ");
    Description state = description();
    state.set("StateID", tag("E"))
        .set("EnterAction", enter)
        .set("UpdateAction", loggingAction(""))
        .set("ExitAction", loggingAction("-E "));
    std::unique_ptr<ZKObserverStateMachine> const machine(
        mTasks.createStateMachineForEntity(ZKEntityHandle(), state.map()));
    ASSERT_NE(machine, nullptr);
    // Making the iterator enters the state and destroying it leaves the state, which gives "+E "
    // and "-E ". The iterator is gone before the machine it came from.
    std::unique_ptr<ZKStateMachineIterator>(machine->createStateMachineIterator()).reset();
    EXPECT_EQ(mLog, "+E -E ");
    // Building writes the entity's handle into the action's description. The handle here is a
    // default one, so the check is for the property's presence and not for its value.
    EXPECT_NE((*enter)[kTransientEntityHandleToken].getBaseValue(), nullptr)
        << "its actions were built for the entity";
}

// A challenge waits for its first delivery, at which its state machine moves on; the dirt report
// of the same update is sent before it.
TEST_F(ZKATaskSystemTest, UpdateSendsTheDirtReportsThenDeliversTheChanges)
{
    mComparisons.addFactory(ZKComparisonFactoryTypes::kAlwaysTrueComparison,
                            new ZKAlwaysTrueComparisonFactory);
    // Logs "delivered " on entry, so that word marks the point at which the waiting machine moved
    // on.
    Description moved = description();
    moved.set("StateID", tag("Moved"))
        .set("EnterAction", loggingAction("delivered "))
        .set("UpdateAction", loggingAction(""))
        .set("ExitAction", loggingAction(""));
    Description waiting = description();
    waiting.set("StateID", tag("Waiting"))
        .set("EnterAction", loggingAction("started "))
        .set("UpdateAction", loggingAction(""))
        .set("ExitAction", loggingAction(""))
        .set("TransitionList",
             listOf({description()
                         .set("OutStateID", ZKStringToken("Moved"))
                         .set("Condition",
                              description()
                                  .set("ComparisonType", ZKComparisonFactoryTypes::kAlwaysTrueComparison)
                                  .map())
                         .map()}));
    Description root = description();
    root.set("StateID", tag("Root"))
        .set("StartStateID", ZKStringToken("Waiting"))
        .set("EnterAction", loggingAction(""))
        .set("UpdateAction", loggingAction(""))
        .set("ExitAction", loggingAction(""))
        .set("StateList", listOf({waiting.map(), moved.map()}));
    mResources.add(u"Trees/MovesOnDelivery", root.map());
    mTasks.createGameTasks(
        taskData({task("Moving", {"Challenge"}).set("TaskStateMachine", ZKUResourceName(u"Trees/MovesOnDelivery"))}));
    send("StartChallengeTask", description().set("StateID", tag("Moving")));

    // Writes "dirt " to the log as each report arrives.
    struct DirtReports : ZKUListener
    {
        // Subscribes on construction, after the challenge has started, and appends to the
        // fixture's own log so that reports and state changes share one order.
        DirtReports(IZKUMessageHandler& bus, std::string& log) : ZKUListener(bus), log(log)
        {
            bus.subscribeToMessage(ZKAMsg::EntityDirtAmountUpdate, this);
        }
        void processMessage(ZKUMessage const&) override { log += "dirt "; }
        std::string& log;
    } reports(mBus, mLog);
    send("DirtRemovedFromAnimal", description().set("PctDirty", 0.5f).set("PercentDirtRemoved", 0.5f));
    // The message alone produces neither a report nor a step; both are held back until update().
    EXPECT_EQ(mLog, "started ");
    mTasks.update();
    EXPECT_EQ(mLog, "started dirt delivered ");
}
} // namespace
