// The AI controller: its list of sub-controllers in update order (fakes stand in the rows whose
// subsystems come later), its own parts after the list, what it needs of the animal, and the
// behaviour recorder it builds.
#include "ai/JVRAIController.h"
#include "AITestSupport.h"
#include "InnerStateTestSupport.h"
#include "ai/JVRAIControllerFactory.h"
#include "ai/JVRBehaviorRecorder.h"
#include "ai/JVRMsg.h"
#include "ai/JVRSimpleAIControllerFactory.h"
#include "core/math/ZKUVector2.h"
#include "entity/render/ZKWorldToScreenCalculator.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "resource/ZKATokenConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
using Lines = std::vector<std::string>;
using ZKHighLevelBehaviors::eHighLevelBehaviors;

// Logs "<name>" when updated and "~<name>" when destroyed.
class AITestSubController : public IZKUpdateable
{
public:
    AITestSubController(Lines& log, std::string name) : mLog(log), mName(std::move(name)) {}
    ~AITestSubController() override { mLog.push_back("~" + mName); }
    void update() override { mLog.push_back(mName); }

private:
    // The log has to outlive the sub-controller, because the destructor still writes to it.
    Lines& mLog;
    std::string mName;
};

// Makes a new sub-controller for each call and ignores the arguments, so a test sees only whether
// and where the factory used the row. The caller owns the result.
class AITestRow : public IJVRAISubControllerFactory
{
public:
    AITestRow(Lines& log, char const* name) : mLog(log), mName(name) {}
    IZKUpdateable* createController(Args const&) override { return new AITestSubController(mLog, mName); }

private:
    Lines& mLog;
    // Only the pointer is kept; the rows below are named with string literals, which last for the
    // whole program.
    char const* mName;
};

// Fixture that builds whole controllers through a factory and drives them by update() or by
// messages on the bus. The fake rows write into one shared log, so calls to different
// sub-controllers can be compared as a single sequence.
class JVRAIControllerTest : public AITest
{
protected:
    JVRAIControllerTest()
    {
        // The addresses are matched to the fields by position. All rows have the same type, so two
        // swapped entries would still compile and show up only as a wrong order or a wrong name in
        // the log.
        mStaged = {&mPerception,  &mEmotion,   &mTrust,    &mEnergy,
                   &mPerformance, &mReactions, &mHeadlook, &mMovement};
    }

    // The controller description: a state machine with one state "Root", plus the named optional maps.
    Map description(std::initializer_list<ZKPropertyKey const*> optional = {})
    {
        Map map = newMap();
        map->setProperty(kBehaviorControllerManagerDescriptionToken, machine({state("Root")}),
                         kAllocBucketGeneral);
        for (ZKPropertyKey const* key : optional)
        {
            // An empty map is enough, since the presence of the key decides whether the optional
            // sub-controller is made.
            map->setProperty(*key, newMap(), kAllocBucketGeneral);
        }
        return map;
    }
    // Takes ownership of the raw pointer the factory returns. The downcast relies on the factory
    // making a JVRAIController; a null result passes through unchanged, which the test of
    // incomplete animals needs.
    std::unique_ptr<JVRAIController> create(IZKControllerFactory& factory, IZKEntity& entity, Map const& map)
    {
        ZKEntityHandle handle(&entity, &mManager);
        return std::unique_ptr<JVRAIController>(
            static_cast<JVRAIController*>(factory.createController(mBus, handle, map)));
    }
    // Addresses the message to this entity's id, so the controllers of other animals on the same
    // bus should not react. The effect is there when the call returns, and tests read it straight
    // away.
    void send(IZKEntity const& entity, unsigned int type, Map const& map)
    {
        ZKPropertyMapMessage const message(type, map);
        mBus.dispatchTargetedMessage(entity.getId(), message);
    }
    Map update(eHighLevelBehaviors behavior)
    {
        Map map = newMap();
        map->setProperty(kNewHighLevelBehaviorToken, behavior, kAllocBucketGeneral);
        return map;
    }
    // Own variables holding both recorded behaviours and what the rows keep in place, as the
    // animals' descriptions give them.
    Map ownVariables() const
    {
        // An animal given this map causes no reports about variables it lacks, which lets the list
        // test demand an empty error log.
        Map own = newMap();
        own->setProperty(kCurrentHighLevelBehaviorToken, ZKHighLevelBehaviors::eNullBehavior,
                         kAllocBucketGeneral);
        own->setProperty(kLastHighLevelBehaviorToken, ZKHighLevelBehaviors::eNullBehavior,
                         kAllocBucketGeneral);
        for (ZKPropertyKey const* const key :
             {&kTrustToken, &kTrustBaselineToken, &kEnergyToken, &kEnergyBaselineToken})
        {
            own->setProperty(*key, 0.5f, kAllocBucketGeneral);
        }
        for (ZKPropertyKey const* const key :
             {&kInWaterToken, &kInTransitionToken, &kHasPartialRouteToken, &kCurrentlyMovingToken})
        {
            own->setProperty(*key, false, kAllocBucketGeneral);
        }
        return own;
    }
    // Reads through the animal's table, which also finds a value that only the family holds; the
    // result alone does not tell whose value it is.
    static eHighLevelBehaviors read(IZKEntity& entity, ZKPropertyKey const& key)
    {
        return tableOf(entity).getPropertyConst<eHighLevelBehaviors>(key);
    }

    AITestRow mPerception{log, "perception"}, mEmotion{log, "emotion"}, mTrust{log, "trust"},
        mEnergy{log, "energy"}, mPerformance{log, "performance"}, mReactions{log, "reactions"},
        mHeadlook{log, "headlook"}, mMovement{log, "movement"};
    // Holds the addresses of the rows above, so factories built with it depend on the fixture's
    // members staying alive.
    JVRAIControllerFactory::StagedRows mStaged;
};

// For each case a controller is built, its list measured, updated once and destroyed. The same
// expected names serve twice: as the update order, and with a leading ~ as the order of
// destruction.
TEST_F(JVRAIControllerTest, ListsRunInTheirOrderAndEachSubControllerDiesOnce)
{
    JVRAIControllerFactory factory(mSystem.getBehaviorStateMachineFactory(), mGUIDs, mErrors, &reports,
                                   mStaged);
    JVRSimpleAIControllerFactory simple(mSystem.getBehaviorStateMachineFactory(), mGUIDs, mErrors, &reports,
                                        mStaged);
    struct Case
    {
        IZKControllerFactory& factory;
        std::initializer_list<ZKPropertyKey const*> optional;
        // Only fakes write to the log, so the real sub-controllers do not appear here and are
        // added to the count below.
        Lines frame;
    } const cases[] = {
        {factory, {}, {"perception", "emotion", "trust", "energy", "performance", "movement"}},
        {factory,
         {&kHeadlookControllerDescriptionToken, &kAttentionEventReactionControllerDescriptionToken},
         {"perception", "emotion", "trust", "energy", "performance", "reactions", "headlook", "movement"}},
        {simple, {}, {}},
        {simple, {&kHeadlookControllerDescriptionToken}, {"headlook"}},
    };
    // Incremented before use, so the four cases get ids 11 to 14 and each starts with a fresh
    // animal.
    unsigned int guid = 10;
    for (Case const& c : cases)
    {
        auto controller = create(c.factory, animal(++guid, "Tapir", newMap(), nullptr, ownVariables()),
                                 description(c.optional));
        ASSERT_NE(controller, nullptr);
        // The state machine is second in the full list, first in the simple one; the
        // variable-table controller follows energy.
        bool const full = &c.factory == &factory;
        // The first case has 6 fakes and 2 real entries, 8 in all, as many as its report below
        // names; the simple one with head-look has 1 and 1.
        EXPECT_EQ(controller->getList().size(), c.frame.size() + (full ? 2u : 1u));
        EXPECT_NE(dynamic_cast<JVRBehaviorStateMachine*>(controller->getList()[full ? 1 : 0]), nullptr);
        log.clear();
        controller->update();
        EXPECT_EQ(log, c.frame);
        // Drops the update lines so that only what the destruction writes is compared next.
        log.clear();
        controller.reset();
        Lines dead;
        for (std::string const& name : c.frame)
        {
            // Destruction is expected in list order, not reversed. Comparing whole logs also
            // catches a sub-controller that is deleted twice or not at all.
            dead.push_back("~" + name);
        }
        EXPECT_EQ(log, dead);
    }
    EXPECT_EQ(mErrors.reports, Lines{});
    // The comparison is with the whole line, so the case with the optional maps, whose list is
    // longer, does not count here.
    EXPECT_EQ(std::ranges::count(reports.lines,
                                 "AI Tapir: controller [perception, behaviour state machine, emotion, "
                                 "trust, energy, variable table, performance, movement]"),
              1);
    EXPECT_EQ(std::ranges::count(reports.lines, "AI Tapir: controller [behaviour state machine, head-look]"),
              1);
}

// The parts are filled in as needs, response, bubbles, analysis but run as response, analysis,
// needs, bubbles, which shows that the order comes from the controller and not from the
// assignments.
TEST_F(JVRAIControllerTest, OwnPartsRunAfterTheListInTheirOrder)
{
    JVRAIController::List list{new AITestSubController(log, "list"), nullptr};
    JVRAIController::OwnParts parts;
    parts.needs = new AITestSubController(log, "needs");
    parts.environmentalResponse = new AITestSubController(log, "response");
    parts.thoughtBubbles = new AITestSubController(log, "bubbles");
    parts.environmentalAnalysis = new AITestSubController(log, "analysis");
    {
        // The inner scope ends the controller before the log is compared, so the destruction lines
        // are part of it. They show that it owns both the list and its own parts.
        JVRAIController controller(mBus, 1, list, nullptr, ZKEntityHandle(), parts, nullptr);
        // Two entries were given, one of them null; the null one is dropped from the list.
        EXPECT_EQ(controller.getList().size(), 1u);
        controller.update();
    }
    EXPECT_EQ(log, (Lines{"list", "response", "analysis", "needs", "bubbles", "~list", "~response",
                          "~analysis", "~needs", "~bubbles"}));
}

// Each of the three attempts lacks exactly one thing, so each report can be traced to its cause.
// The result is a null controller, not one that runs with a part left out.
TEST_F(JVRAIControllerTest, AnAnimalWithoutWhatTheAINeedsGetsNoControllerAndOneReport)
{
    JVRAIControllerFactory factory(mSystem.getBehaviorStateMachineFactory(), mGUIDs, mErrors, &reports);
    IZKEntity& noTable = animal(21, "NoTable", newMap());
    // Taken away after the animal was made, so that it differs from an ordinary one in this
    // property alone.
    noTable.removeProperty(kVariableTableToken);
    IZKEntity& noPerception = animal(22, "NoPerception", newMap());
    noPerception.removeProperty(kPerceptionInfoContainerToken);
    IZKEntity& noMachine = animal(23, "NoMachine", newMap());
    EXPECT_EQ(create(factory, noTable, description()), nullptr);
    EXPECT_EQ(create(factory, noPerception, description()), nullptr);
    // Here the animal is complete and the controller description is the empty one.
    EXPECT_EQ(create(factory, noMachine, newMap()), nullptr);
    // Comparing the full list also rules out follow-up reports after the first thing found
    // lacking.
    EXPECT_EQ(mErrors.reports,
              (Lines{"AI NoTable: no AI controller without its \"VariableTable\"",
                     "AI NoPerception: no AI controller without its \"PerceptionInfoContainer\"",
                     "AI NoMachine: no AI controller without \"BehaviorControllerManagerDescription\" "
                     "in its controller description"}));
}

// Both animals have a recorder on the same bus, but messages go to the first only; the second
// shows that a recorder listens for its own animal's id.
TEST_F(JVRAIControllerTest, TheRecorderKeepsTheBehavioursOfItsAnimalOnly)
{
    JVRAIControllerFactory factory(mSystem.getBehaviorStateMachineFactory(), mGUIDs, mErrors, &reports);
    // This animal has both recorded variables of its own and the other has neither, which is why
    // the two error reports at the end belong to the other.
    IZKEntity& tapir = animal(31, "Tapir", newMap(), nullptr, ownVariables());
    IZKEntity& other = animal(32, "Other", newMap());
    auto const tapirAI = create(factory, tapir, description());
    auto const otherAI = create(factory, other, description());
    ASSERT_NE(tapirAI, nullptr);
    ASSERT_NE(otherAI, nullptr);
    send(tapir, JVRMsg::UpdateHighLevelBehavior, update(ZKHighLevelBehaviors::eEat));
    send(tapir, JVRMsg::UpdateHighLevelBehavior, update(ZKHighLevelBehaviors::ePlay));
    // Clearing puts eNullBehavior into the current variable, and the last one then holds ePlay,
    // the behaviour that was running. eEat is in neither any more.
    send(tapir, JVRMsg::ClearHighLevelBehavior, newMap());
    EXPECT_EQ(read(tapir, kCurrentHighLevelBehaviorToken), ZKHighLevelBehaviors::eNullBehavior);
    EXPECT_EQ(read(tapir, kLastHighLevelBehaviorToken), ZKHighLevelBehaviors::ePlay);
    EXPECT_EQ(read(other, kCurrentHighLevelBehaviorToken), ZKHighLevelBehaviors::eNullBehavior);
    EXPECT_EQ(read(other, kLastHighLevelBehaviorToken), ZKHighLevelBehaviors::eNullBehavior);
    send(tapir, JVRMsg::UpdateHighLevelBehavior, newMap()); // no behaviour: nothing changes
    EXPECT_EQ(read(tapir, kCurrentHighLevelBehaviorToken), ZKHighLevelBehaviors::eNullBehavior);
    // Four messages give three lines: clearing is reported as eNullBehavior, and the update
    // without a behaviour is not reported.
    Lines expected{"AI Tapir: high-level behaviour eEat", "AI Tapir: high-level behaviour ePlay",
                   "AI Tapir: high-level behaviour eNullBehavior"};
    Lines behaviourLines;
    for (std::string const& line : reports.lines)
    {
        // The same log also receives the controller lists, so only the behaviour lines are picked
        // out.
        if (line.find("high-level") != std::string::npos)
        {
            behaviourLines.push_back(line);
        }
    }
    EXPECT_EQ(behaviourLines, expected);
    // Only the animal without the two variables of its own is reported, once for each.
    EXPECT_EQ(mErrors.reports.size(), 2u);
}

// Two animals share one family map. Recording for the first has to create a variable of its own,
// because a write into the shared map would change the second animal too.
TEST_F(JVRAIControllerTest, RecordingIntoAVariableOnlyTheFamilyHoldsStaysWithTheAnimal)
{
    JVRAIControllerFactory factory(mSystem.getBehaviorStateMachineFactory(), mGUIDs, mErrors, &reports);
    Map const family = newMap();
    // The family holds the current behaviour but not the last one, so First meets both situations:
    // a variable found only in the family, and one found nowhere.
    family->setProperty(kCurrentHighLevelBehaviorToken, ZKHighLevelBehaviors::eIdle, kAllocBucketGeneral);
    IZKEntity& first = animal(41, "First", family);
    IZKEntity& second = animal(42, "Second", family);
    auto const firstAI = create(factory, first, description());
    send(first, JVRMsg::UpdateHighLevelBehavior, update(ZKHighLevelBehaviors::eSleep));
    EXPECT_EQ(read(first, kCurrentHighLevelBehaviorToken), ZKHighLevelBehaviors::eSleep);
    EXPECT_EQ(read(second, kCurrentHighLevelBehaviorToken), ZKHighLevelBehaviors::eIdle);
    // Reading through Second could be satisfied by a value of its own, so the family map is also
    // checked directly.
    EXPECT_EQ(family->getPropertyConst<eHighLevelBehaviors>(kCurrentHighLevelBehaviorToken),
              ZKHighLevelBehaviors::eIdle);
    // The last behaviour existed nowhere at first; this checks that recording it left no value in
    // the shared null property.
    EXPECT_EQ(ZKPropertyValue::getNullProperty().getBaseValue(), nullptr);
    EXPECT_EQ(mErrors.reports,
              (Lines{"AI First: variable \"LastHighLevelBehavior\" is not among its own variables "
                     "(\"EntityVariables\"); added there",
                     "AI First: variable \"CurrentHighLevelBehavior\" is not among its own variables "
                     "(\"EntityVariables\"); added there"}));
}
} // namespace

namespace
{
// Gives the same point, the middle of the screen, for any world position, so the test needs no
// camera.
class InnerStateTestScreen : public ZKWorldToScreenCalculator
{
public:
    void getUniScreenPosFromWorldPos(ZKUVector3 const&, ZKUVector2& screen) const override { screen = {0.5f, 0.5f}; }
};

// A setting with no data that is not a nursery; that is enough for the factory to make thought
// bubbles.
class InnerStateTestSetting : public IZKCurrentSettingPropertyMapFetcher
{
public:
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getIndirectData(ZKPropertyKey const&) const override { return nullptr; }
    bool isNursery() const override { return false; }
};

// With the game's clock the factory gives the animal trust and energy rows, its needs and, with
// the unlocks, screen and setting, its thought bubbles; the needs drift with the controller.
TEST_F(JVRAIControllerTest, WithTheInnerStateTheAnimalGetsTrustEnergyNeedsAndThoughtBubblesSimpleOrNot)
{
    ZKATokenConstants const tokenConstants;
    ZKAUnlockManager const unlocks(mBus, tokenConstants, mErrors);
    InnerStateTestScreen const screen;
    InnerStateTestSetting const setting;
    InnerStateClock clock;
    // The controller reads this frame length; the test never calls the clock's own update().
    clock.delta = 0.5f;
    Map const family = newMap();
    family->setProperty(kprimaryNeedStartingValueToken, 0.5f, kAllocBucketGeneral);
    family->setProperty(kprimaryNeedBaselineValueToken, 1.0f, kAllocBucketGeneral);
    family->setProperty(kprimaryNeedDeltaToken, 0.1f, kAllocBucketGeneral);
    IZKEntity& tapir = animal(31, "Tapir", family);
    struct Case
    {
        // Filled by position: the clock, a second field left null in all cases, then unlocks,
        // screen and setting. Giving the clock alone leaves out the thought bubbles but still
        // makes the needs.
        JVRAIControllerFactory::InnerState inner;
        bool simple;
        char const* line;
    } const cases[] = {
        {{clock}, false, "AI Tapir: controller [behaviour state machine, trust, energy, variable table] and needs"},
        {{clock, nullptr, &unlocks, &screen, &setting},
         false,
         "AI Tapir: controller [behaviour state machine, trust, energy, variable table] and needs, thought bubbles"},
        // The simple controller keeps to its list, but its own parts are the same.
        {{clock, nullptr, &unlocks, &screen, &setting},
         true,
         "AI Tapir: controller [behaviour state machine] and needs, thought bubbles"},
    };
    for (Case const& c : cases)
    {
        // Without this the count below would include lines from earlier cases, and the last two
        // differ only in their list.
        reports.lines.clear();
        // No staged rows are passed, so the list in the report has only what the factory makes by
        // itself: perception, emotion, performance and movement are absent.
        JVRAIControllerFactory factory(mSystem.getBehaviorStateMachineFactory(), mGUIDs, mErrors, &reports, {},
                                       &c.inner);
        JVRSimpleAIControllerFactory simple(mSystem.getBehaviorStateMachineFactory(), mGUIDs, mErrors, &reports, {},
                                            &c.inner);
        // The cast gives both branches the interface type, so the expression refers to the chosen
        // factory itself.
        std::unique_ptr<JVRAIController> const controller =
            create(c.simple ? static_cast<IZKControllerFactory&>(simple) : factory, tapir, description());
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(std::ranges::count(reports.lines, c.line), 1) << c.line;
        controller->update();
        // One frame of 0.5 at a delta of 0.1 adds 0.05 to the starting 0.5. The animal is the same
        // in all three cases, so this also shows that a new controller starts the need afresh;
        // carried over, it would read 0.60 in the second case.
        EXPECT_FLOAT_EQ(tableOf(tapir).getFloat(kHungerNeedToken), 0.55f);
    }
}
} // namespace
