// Magic moments: an animal's priority controller made by its factory over the task system, the
// invoker that forces a moment and the canceler that stops them all.
#include "logic/statemachine/ZKAMagicMomentCanceler.h"
#include "logic/statemachine/ZKAMagicMomentInvoker.h"
#include "logic/statemachine/ZKObserverStateMachine.h"
#include "logic/statemachine/ZKStateMachinePriorityController.h"
#include "logic/tasks/ZKStateMachinePriorityControllerFactory.h"

#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "entity/SettingFakes.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/tasks/TaskSystemTestSupport.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Logs its label, with "!" while "StateMutex" is set.
class MutexProbeFactory final : public IZKActionFactory
{
public:
    MutexProbeFactory(std::string& log, ZKATaskSystem& tasks) : mLog(log), mTasks(tasks) {}
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        struct Probe final : IZKAction
        {
            Probe(std::string& log, ZKATaskSystem& tasks, std::string label)
                : log(log), tasks(tasks), label(label)
            {
            }
            void execute() override
            {
                // Read at each execution, not when the action is built, so the mark tells whether
                // the mutex was set at that very moment. An unset variable counts as false.
                bool const mutex = tasks.getGameStateTracker(kDataSourceTypeGlobal)
                                       ->getGameStateVariables()
                                       ->getBool(kStateMutexToken, false);
                log += label + (mutex ? "! " : " ");
            }
            std::string& log;
            ZKATaskSystem& tasks;
            std::string label;
        };
        return new Probe(mLog, mTasks, description->getStringToken(kLabel).getStr().c_str());
    }

private:
    std::string& mLog;
    ZKATaskSystem& mTasks;
};

// Its label is "<message> <tree>": logs the label and sends that message (AddToQueue,
// ForceMagicMoment) for the tree to the entity it was made for.
class TreeMessageActionFactory final : public IZKActionFactory
{
public:
    TreeMessageActionFactory(IZKUMessageHandler& bus, std::string& log) : mBus(bus), mLog(log) {}
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        struct Send final : IZKAction
        {
            Send(IZKUMessageHandler& bus, std::string& log, unsigned int target, std::string label)
                : bus(bus), log(log), target(target), label(std::move(label))
            {
            }
            void execute() override
            {
                // Logged before the message goes out, so whatever the message sets off appears
                // after the label.
                log += label + " ";
                // Splits at the first space: "AddToQueue C" gives the message "AddToQueue" and the
                // tree "C". The label must hold a space; without one, npos + 1 wraps to 0 and the
                // whole label would serve as both parts.
                std::size_t const space = label.find(' ');
                ZKURefCountedPtr<IZKPropertyMap> const payload(
                    ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
                payload->setProperty(kStateIDToken,
                                     ZKIdentifier(ZKStringToken(label.substr(space + 1).c_str())),
                                     kAllocBucketGeneral);
                unsigned int const type = ZKUMessageTypeManager::getMessageTypeManager()->findTypeId(
                    ZKStringToken(label.substr(0, space).c_str()));
                bus.dispatchTargetedMessage(target, ZKPropertyMapMessage(type, payload));
            }
            IZKUMessageHandler& bus;
            std::string& log;
            unsigned int target;
            std::string label;
        };
        // The target is the entity handle that building a machine for an entity puts into the
        // action's description, so this factory works only for trees built that way.
        return new Send(mBus, mLog, description->getEntityHandle(kTransientEntityHandleToken).getGUID(),
                        description->getStringToken(kLabel).getStr().c_str());
    }

private:
    IZKUMessageHandler& mBus;
    std::string& mLog;
};

// The messages each entity received, by GUID, as "type" or "type:token".
class Inbox final : public ZKUListener
{
public:
    // Listens to messages targeted at one GUID, so messages aimed at another entity do not show up
    // in its lines.
    Inbox(IZKUMessageHandler& bus, unsigned int guid, std::initializer_list<unsigned int> types)
        : ZKUListener(bus), mGuid(guid)
    {
        for (unsigned int type : types)
        {
            bus.subscribeToTargetedMessage(guid, type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        std::string line = std::to_string(mGuid) + " " +
                           ZKUMessageTypeManager::getMessageTypeManager()
                               ->findNameById(message.getTypeId())
                               .getStr()
                               .c_str();
        // The pointer cast yields null for other payloads, and the line then ends after the type.
        // A token message gives, for example, "1 SendBehaviorEvent:Rummage".
        if (auto const* token = dynamic_cast<ZKUStringTokenMessage const*>(&message))
        {
            line += std::string(":") + token->getValue().getStr().c_str();
        }
        lines.push_back(line);
    }

    std::vector<std::string> lines;

private:
    unsigned int mGuid;
};

class ZKMagicMomentTest : public TaskSystemTest
{
protected:
    // The two action types are borrowed as slots for the test's own factories, so in these trees
    // they log or send as defined above.
    static constexpr auto kProbe = ZKActionFactoryTypes::kSendMessage;
    static constexpr auto kTreeMessage = ZKActionFactoryTypes::kSendTargetedMessage;

    ZKMagicMomentTest()
    {
        // Runs in the constructor's body, when mTasks and the other members already exist, and
        // before a test builds its first tree.
        mActions.addFactory(kProbe, new MutexProbeFactory(mLog, mTasks));
        mActions.addFactory(kTreeMessage, new TreeMessageActionFactory(mBus, mLog));
        mAnimal.setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
    }

    // The type chooses which of the two factories reads the label: the probe logs it, while the
    // tree message factory splits it into message and tree.
    ZKURefCountedPtr<IZKPropertyMap> probe(std::string const& label, unsigned int type = kProbe)
    {
        return description()
            .set("ActionType", static_cast<ZKActionFactoryTypes::eFactoryTypes>(type))
            .set("Label", ZKStringToken(label.c_str()))
            .map();
    }
    // A one-state tree served as "Moments/<id>": "+id" on entering, "~id" (with "!" under the mutex)
    // on each update, or, given a message "<message> <tree>", an update that sends it.
    ZKUResourceName moment(char const* id, char const* message = nullptr)
    {
        std::u16string name = u"Moments/";
        // Widens the id character by character, which is enough for the plain ASCII ids used here.
        name.append(id, id + std::char_traits<char>::length(id));
        ZKURefCountedPtr<IZKPropertyMap> const update =
            message != nullptr ? probe(message, kTreeMessage) : probe(std::string("~") + id);
        // The id serves both as the end of the resource name and as "StateID", the name by which
        // the messages refer to the tree.
        mResources.add(name.c_str(), description()
                                         .set("StateID", tag(id))
                                         .set("EnterAction", probe(std::string("+") + id))
                                         .set("UpdateAction", update)
                                         .set("ExitAction", probe(std::string("-") + id))
                                         .map());
        return ZKUResourceName(name.c_str());
    }
    // The animal's controller over the trees, by resource name.
    void control(std::initializer_list<ZKUResourceName> trees)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (ZKUResourceName const& tree : trees)
        {
            list->addProperty(kPropertyType_Resource, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                          kAllocBucketGeneral, tree));
        }
        // The new controller is complete before reset() destroys a previous one, so replacing one
        // would log the new entries before the old exits.
        mController.reset(mFactory.createController(mBus, mAnimalHandle,
                                                    description().set("MagicMomentTaskData", list).map()));
    }
    // With a null tree the payload is still a property map, but one without "StateID".
    void send(unsigned int type, char const* tree)
    {
        Description payload = description();
        if (tree != nullptr)
        {
            payload.set("StateID", tag(tree));
        }
        mBus.dispatchTargetedMessage(mAnimal.getId(), ZKPropertyMapMessage(type, payload.map()));
    }
    // What a "CanStartMagicMoment" for the tree runs: nothing unless the tree is queued.
    std::string canStart(char const* tree)
    {
        // Clears the log first and returns a copy, so the result holds what this one message
        // caused and stays intact when the log changes later.
        mLog.clear();
        send(ZKAMsg::CanStartMagicMoment, tree);
        return mLog;
    }
    bool mutex() const { return mGlobal.getGameStateVariables()->getBool(kStateMutexToken, false); }
    IZKGameStateTracker& globalTracker()
    {
        // The tracker must be created before it can be fetched, and mGlobal is bound to the result
        // while the fixture's members are still being initialised.
        mTasks.createGameStateTracker(kDataSourceTypeGlobal, nullptr);
        return *mTasks.getGameStateTracker(kDataSourceTypeGlobal);
    }

    // The members below depend on their order: the tracker comes from mTasks, the factory takes
    // mTasks, mGUIDs and mGlobal, and the handle points at mAnimal.
    ZKATaskSystem mTasks{mBus,      mResources, mActions,        mComparisons,
                         mKeyTypes, mRegistry,  mTokenConstants, mErrors};
    ZKUGUIDGenerator mGUIDs{500};
    IZKGameStateTracker& mGlobal = globalTracker();
    ZKStateMachinePriorityControllerFactory mFactory{mTasks, mGUIDs, mGlobal, mResources, mErrors};
    IZKEntity& mAnimal = spawn(1, "Panda");
    ZKEntityHandle mAnimalHandle{&mAnimal, &mManager};
    // Declared last and so destroyed first. Its iterators run exit actions when they go, and those
    // probes still read mTasks and its global tracker.
    std::unique_ptr<ZKStateMachinePriorityController> mController;
};

TEST_F(ZKMagicMomentTest, TheFactoryEntersEachTreeAndItsIteratorEntersItAgain)
{
    control({moment("A"), moment("B")});
    // Each tree is loaded and given its iterator before the next one is begun, hence A twice and
    // then B twice.
    EXPECT_EQ(mLog, "+A +A +B +B ") << "once when loaded, once when its iterator is made";
    EXPECT_EQ(mErrors.reports.size(), 0u);
    mLog.clear();
    mController.reset();
    // Two entries but one exit per tree: the entry made on loading has no exit to match it.
    EXPECT_EQ(mLog, "-A -B ") << "the iterators leave their states";
}

TEST_F(ZKMagicMomentTest, AQueuedTreeStepsUnderTheMutexWhenNamed)
{
    control({moment("A"), moment("B")});
    EXPECT_EQ(canStart("A"), "") << "an empty queue";
    send(ZKAMsg::AddToQueue, "A");
    // The "!" proves that the mutex was set while A's update ran, and the check after it that it
    // was released again.
    EXPECT_EQ(canStart("A"), "~A! ");
    EXPECT_FALSE(mutex()) << "set only for the step";
    EXPECT_EQ(canStart("A"), "~A! ") << "a stepped tree stays queued";
    EXPECT_EQ(canStart("B"), "") << "B exists but was never queued";
    // A tree the controller does not hold cannot be queued, so asking to start it later runs
    // nothing.
    send(ZKAMsg::AddToQueue, "Unknown");
    EXPECT_EQ(canStart("Unknown"), "");
}

TEST_F(ZKMagicMomentTest, ForcingQueuesAndStepsATreeButTheOfferingMakesTheAnimalRummage)
{
    control({moment("B"), moment("Offering")});
    Inbox inbox(mBus, mAnimal.getId(), {ZKAMsg::SendBehaviorEvent});
    mLog.clear();
    // B was never queued, yet it steps at once; forcing puts it in the queue and runs it in one
    // go.
    send(ZKAMsg::ForceMagicMoment, "B");
    EXPECT_EQ(mLog, "~B! ");
    EXPECT_EQ(canStart("B"), "~B! ") << "B is queued";

    mLog.clear();
    // "Offering" is the exception: forcing it queues the tree and sends the animal a "Rummage"
    // behaviour event in place of the step.
    send(ZKAMsg::ForceMagicMoment, "Offering");
    EXPECT_EQ(mLog, "") << "the offering is not stepped";
    EXPECT_EQ(inbox.lines, std::vector<std::string>{"1 SendBehaviorEvent:Rummage"});
    // A later CanStartMagicMoment steps it like any other queued tree, so only forcing treats it
    // differently.
    EXPECT_EQ(canStart("Offering"), "~Offering! ") << "but it is queued";

    mLog.clear();
    send(ZKAMsg::ForceMagicMoment, "Unknown");
    EXPECT_EQ(mLog, "");
}

TEST_F(ZKMagicMomentTest, QueueingWaitsWhileATreeIsSteppedAndRemovingTakesOneOut)
{
    control({moment("A", "AddToQueue C"), moment("B"), moment("C")});
    // Set by hand to stand for a step in progress. The request for B is dropped, not postponed: B
    // is still absent from the queue after the mutex is cleared.
    mGlobal.setVariable(kStateMutexToken, true);
    send(ZKAMsg::AddToQueue, "B");
    mGlobal.setVariable(kStateMutexToken, false);
    EXPECT_EQ(canStart("B"), "") << "queued while the mutex was set: ignored";

    mLog.clear();
    // A's update sends AddToQueue for C from inside the step, when the controller itself has set
    // the mutex.
    send(ZKAMsg::ForceMagicMoment, "A");
    EXPECT_EQ(mLog, "AddToQueue C ");
    EXPECT_EQ(canStart("C"), "") << "A's step asked to queue C under the mutex";

    // With the mutex clear these requests are accepted. A is in the queue already from being
    // forced, while B and C are new to it.
    for (char const* tree : {"A", "B", "C"})
    {
        send(ZKAMsg::AddToQueue, tree);
    }
    send(ZKAMsg::RemoveFromQueue, "B");
    EXPECT_EQ(canStart("B"), "");
    // Each call returns its own string, so the joined text is the same whichever operand is
    // evaluated first. A's step asks for C again, which is ignored under the mutex.
    EXPECT_EQ(canStart("A") + canStart("C"), "AddToQueue C ~C! ") << "A and C stay queued";
}

TEST_F(ZKMagicMomentTest, ATreeAddedUnderAQueuedIdentifierReplacesItAndLeavesTheQueue)
{
    control({moment("A")});
    send(ZKAMsg::AddToQueue, "A");
    mLog.clear();
    // The argument is evaluated first, so the new tree is loaded, which logs the first "+A ",
    // before addStateTree() makes the iterator and lets go of the old one.
    mController->addStateTree(tag("A"), mFactory.loadStateTree(ZKUResourceName(u"Moments/A"), mAnimalHandle));
    EXPECT_EQ(mLog, "+A +A -A ") << "loaded, its iterator made, then the old one left";
    EXPECT_EQ(canStart("A"), "") << "the queued copy went with the old tree";
    // The replacement was merely not queued: it is known under the identifier, and forcing it
    // queues and steps it.
    send(ZKAMsg::ForceMagicMoment, "A");
    EXPECT_EQ(mLog, "~A! ");
}

TEST_F(ZKMagicMomentTest, ATreeForcingItselfIsNotSteppedAgainInsideItsStep)
{
    control({moment("Loop", "ForceMagicMoment Loop")});
    mLog.clear();
    // The update sends the same message back to the controller. Stepping again inside the step
    // would recurse without end, so a single label in the log shows that the mutex stopped the
    // inner request.
    send(ZKAMsg::ForceMagicMoment, "Loop");
    EXPECT_EQ(mLog, "ForceMagicMoment Loop ");
    EXPECT_FALSE(mutex());
}

TEST_F(ZKMagicMomentTest, PayloadsAreReadOnlyAsPropertyMapsWithAStateID)
{
    control({moment("A")});
    send(ZKAMsg::AddToQueue, "A");
    for (unsigned int type : {ZKAMsg::CanStartMagicMoment, ZKAMsg::ForceMagicMoment, ZKAMsg::RemoveFromQueue})
    {
        mLog.clear();
        // Three payloads that name no tree are tried for each type: a token in place of a map, a
        // message with a null map, and a map without "StateID".
        mBus.dispatchTargetedMessage(mAnimal.getId(), ZKUStringTokenMessage(type, ZKStringToken("A")));
        mBus.dispatchTargetedMessage(mAnimal.getId(), ZKPropertyMapMessage(type, nullptr));
        send(type, nullptr);
        EXPECT_EQ(mLog, "") << "a token, no map, or a map without \"StateID\" names no tree";
    }
    // The loop included RemoveFromQueue, so finding A still queued shows that such a payload does
    // not remove a tree either.
    EXPECT_EQ(canStart("A"), "~A! ") << "A is still queued";
}

TEST_F(ZKMagicMomentTest, TheCameraIsSwitchedForTheAnimalEvenWithoutTrees)
{
    // The description has no "MagicMomentTaskData", so the controller exists but holds no trees.
    mController.reset(mFactory.createController(mBus, mAnimalHandle, description().map()));
    SentMaps switched(mBus, {ZKAMsg::SwitchToMagicMomentCamera});
    mLog.clear();
    for (unsigned int type :
         {ZKAMsg::AddToQueue, ZKAMsg::ForceMagicMoment, ZKAMsg::CanStartMagicMoment, ZKAMsg::RemoveFromQueue})
    {
        // With no trees to find, all four queue messages must pass without effect; the empty log
        // at the end confirms it.
        send(type, "A");
    }
    // Here the payload types are reversed from the queue messages: the camera needs a token, so a
    // property map message is ignored.
    mBus.dispatchTargetedMessage(mAnimal.getId(),
                                 ZKPropertyMapMessage(ZKAMsg::SetMagicMomentCamera, nullptr));
    EXPECT_TRUE(switched.sent.empty()) << "a camera id comes as a token";
    mBus.dispatchTargetedMessage(
        mAnimal.getId(), ZKUStringTokenMessage(ZKAMsg::SetMagicMomentCamera, ZKStringToken("CloseUp")));
    ASSERT_EQ(switched.sent.size(), 1u);
    // The message is addressed to the animal, but the switch that follows is picked up by a
    // general subscription, so it has to carry the animal's handle itself.
    EXPECT_EQ(switched.sent[0].second->getEntityHandle(kEntityHandleToken).getGUID(), mAnimal.getId());
    EXPECT_EQ(switched.sent[0].second->getStringToken(kCameraIdToken), ZKStringToken("CloseUp"));
    EXPECT_EQ(mLog, "");
}

TEST_F(ZKMagicMomentTest, TreesThatDoNotLoadOrHaveNoRootAreReportedAndLeftOut)
{
    // The root starts at "Nowhere" while its list holds just "Child", so the start state cannot be
    // found and the tree has no root.
    ZKURefCountedPtr<IZKPropertyMap> const malformed =
        description().set("StateID", tag("Broken")).set("StartStateID", ZKStringToken("Nowhere")).map();
    malformed->setProperty(kStateListToken, listOf({description().set("StateID", tag("Child")).map()}),
                           kAllocBucketGeneral);
    mResources.add(u"Moments/Broken", malformed);
    control({ZKUResourceName(u"Moments/Missing"), ZKUResourceName(u"Moments/Broken"), moment("A")});
    // Two failures ahead of A do not stop the list from being worked through to its end.
    EXPECT_EQ(mLog, "+A +A ");
    // At least two, because building the broken tree may add reports of its own. The checks
    // therefore look at the first, for the tree that did not load, and the last, for the one
    // without a root.
    ASSERT_GE(mErrors.reports.size(), 2u);
    EXPECT_NE(mErrors.reports.front().find("\"Moments/Missing\" could not be loaded"), std::string::npos)
        << mErrors.reports.front();
    EXPECT_NE(mErrors.reports.back().find("\"Moments/Broken\" has no root state"), std::string::npos)
        << mErrors.reports.back();
    // A rejected tree is not held under its identifier, so forcing it is the same as forcing an
    // unknown one.
    send(ZKAMsg::ForceMagicMoment, "Broken");
    EXPECT_EQ(mLog, "+A +A ");
    send(ZKAMsg::ForceMagicMoment, "A");
    EXPECT_EQ(mLog, "+A +A ~A! ");
}

TEST_F(ZKMagicMomentTest, TheInvokerForcesTheMomentOfItsAnimal)
{
    control({moment("A")});
    // Created with no types, then subscribed by hand, because the message is targeted at the
    // animal and not broadcast.
    SentMaps forced(mBus, {});
    mBus.subscribeToTargetedMessage(mAnimal.getId(), ZKAMsg::ForceMagicMoment, &forced);
    mLog.clear();
    ZKAMagicMomentInvoker(mBus, mAnimal.getId()).startMagicMoment(tag("A"));
    ASSERT_EQ(forced.sent.size(), 1u);
    EXPECT_EQ(forced.sent[0].second->getUnsignedInt(kGUIDToken), mAnimal.getId());
    EXPECT_EQ(forced.sent[0].second->getPropertyConst<ZKIdentifier>(kStateIDToken), tag("A"));
    // The controller received the same message and stepped A, so the invoker's payload is one it
    // can read.
    EXPECT_EQ(mLog, "~A! ");
}

TEST_F(ZKMagicMomentTest, TheCancelerTellsEveryAnimalOfTheCurrentSettingOnly)
{
    FakeSetting setting;
    std::vector<std::unique_ptr<Inbox>> inboxes;
    for (unsigned int guid : {11u, 12u, 13u})
    {
        ZKURefCountedPtr<ZKEntity> const entity = EntityTest::build(guid);
        // 11 and 13 are flagged as animals and 12 is not, which puts a non-animal between two that
        // must be told.
        entity->setProperty(kAnimalFlagToken, guid != 12u, kAllocBucketGeneral);
        setting.entities.adopt(entity);
        setting.entities.addEntityToWorld(*entity);
        // The list's type is spelled out because make_unique cannot deduce it from bare braces.
        inboxes.push_back(std::make_unique<Inbox>(
            mBus, guid, std::initializer_list<unsigned int>{ZKAMsg::MagicMomentCancelled}));
    }
    // mAnimal belongs to the fixture's mManager and not to the setting's entities, so it must not
    // be told even though it is flagged as an animal.
    auto const outsider = std::make_unique<Inbox>(
        mBus, mAnimal.getId(), std::initializer_list<unsigned int>{ZKAMsg::MagicMomentCancelled});
    FakeSettingManager settings;
    ZKAMagicMomentCanceler canceler(mBus, settings);
    canceler.cancelAnyActiveMagicMoment();
    EXPECT_TRUE(inboxes[0]->lines.empty()) << "no current setting";
    settings.setting = &setting;
    canceler.cancelAnyActiveMagicMoment();
    // One line after two calls: the first, made without a current setting, sent nothing.
    EXPECT_EQ(inboxes[0]->lines, std::vector<std::string>{"11 MagicMomentCancelled"});
    EXPECT_TRUE(inboxes[1]->lines.empty()) << "no animal";
    EXPECT_EQ(inboxes[2]->lines, std::vector<std::string>{"13 MagicMomentCancelled"});
    EXPECT_TRUE(outsider->lines.empty()) << "an animal of no current setting";
}
} // namespace
