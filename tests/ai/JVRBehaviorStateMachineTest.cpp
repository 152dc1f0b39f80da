// The behaviour state machine follows the graph's marks on its mirror tree: exits children first,
// enters parents first, updates while a state stays; states run their parent chains first; their
// actions are test-to-action containers built through the real builders.
#include "ai/JVRBehaviorStateMachine.h"
#include "AITestSupport.h"
#include "support/HostAllocations.h"
#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Lines = std::vector<std::string>;

class JVRBehaviorStateMachineTest : public AITest
{
protected:
    // Each call makes a new entity under the next GUID, so one test can build several machines, as
    // the exclusive cases do in their loop. All of them share mGraph, so a mark set for one is
    // visible to the others. The cast holds only while the factory really creates a
    // JVRBehaviorStateMachine. The caller owns the result.
    std::unique_ptr<JVRBehaviorStateMachine> create(Map const& description)
    {
        IZKEntity& entity = animal(++mGUID, "Tapir", newMap(), mGraph);
        ZKEntityHandle handle(&entity, &mManager);
        return std::unique_ptr<JVRBehaviorStateMachine>(static_cast<JVRBehaviorStateMachine*>(
            mSystem.getBehaviorStateMachineFactory().create(handle, description, tableOf(entity))));
    }
    // One frame with the named states marked; the log of the frame.
    Lines frame(JVRBehaviorStateMachine& machine, std::set<std::string> active)
    {
        // The log is emptied before the update, so the returned copy holds the lines of this frame
        // alone. The marks replace those of the last frame rather than adding to them, so a state
        // left out of the set counts as no longer active.
        log.clear();
        mGraph->active = std::move(active);
        machine.update();
        return log;
    }
    // Lists a node's own name before those of its children, recursively, so the result shows both
    // the nesting and the order of siblings.
    static Lines fullNames(ZKBehaviorNode const& node)
    {
        Lines names{node.getFullName().getStr().c_str()};
        for (ZKBehaviorNode const* const child : node.getChildren())
        {
            Lines const below = fullNames(*child);
            names.insert(names.end(), below.begin(), below.end());
        }
        return names;
    }

    // create gives this graph to the animal it makes, and frame writes the active set through the
    // same pointer.
    AITestBehaviorComponent* mGraph = new AITestBehaviorComponent;
    unsigned int mGUID = 0;
};

TEST_F(JVRBehaviorStateMachineTest, NamesBuildTheMirrorTreeAndOnlyStateNodesTakePart)
{
    // No state is called Root. The node comes from the shared prefix of the three names, so the
    // tree has four nodes while the preorder list holds the three that carry a state.
    auto const built = create(machine({state("Root_Idle"), state("Root_Idle_Sleep"), state("Root_Walk")}));
    ZKBehaviorTree const& tree = built->getTree();
    ASSERT_NE(tree.getRoot(), nullptr);
    EXPECT_EQ(fullNames(*tree.getRoot()), (Lines{"Root", "Root_Idle", "Root_Idle_Sleep", "Root_Walk"}));
    EXPECT_EQ(tree.getPreorder().size(), 3u);
    // Exits use the postorder, where the deepest node of the first branch leads.
    EXPECT_STREQ(tree.getPostorder().front()->getFullName().getStr().c_str(), "Root_Idle_Sleep");
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(JVRBehaviorStateMachineTest, ParentsEnterFirstChildrenExitFirstAndStayingStatesUpdate)
{
    // The child is described before its parent on purpose: the order of entering must come from
    // the tree and not from the order of the descriptions.
    auto const built = create(machine({state("A_B"), state("A")}));
    EXPECT_EQ(frame(*built, {"A", "A_B"}), (Lines{"A enter", "A_B enter"}));
    EXPECT_EQ(frame(*built, {"A", "A_B"}), (Lines{"A update", "A_B update"}));
    EXPECT_EQ(frame(*built, {"A", "A_B"}), (Lines{"A update", "A_B update"}));
    EXPECT_EQ(frame(*built, {"A"}), (Lines{"A_B exit", "A update"}));
    // Marks are taken one by one: A_B is entered although its parent A is no longer marked. The
    // exit of A comes before that entry because exits run ahead of entries within a frame.
    EXPECT_EQ(frame(*built, {"A_B"}), (Lines{"A exit", "A_B enter"}));
    EXPECT_EQ(frame(*built, {}), (Lines{"A_B exit"}));
    EXPECT_EQ(frame(*built, {}), Lines{});
    // frame clears the log but not these reports, so they gather over all seven frames. Entries
    // and exits are reported and updates are not, which leaves six lines.
    EXPECT_EQ(reports.lines, (Lines{"AI Tapir: entered A", "AI Tapir: entered A_B", "AI Tapir: exited A_B",
                                    "AI Tapir: exited A", "AI Tapir: entered A_B", "AI Tapir: exited A_B"}));
}

TEST_F(JVRBehaviorStateMachineTest, AParentChainRunsOutermostFirstAndACycleIsCut)
{
    mCache.descriptions[u"grand"] = state("Grand");
    mCache.descriptions[u"parent"] = state("Parent", u"grand");
    // This description names itself as its parent, the shortest possible cycle.
    Map const looping = state("Loop", u"loop");
    mCache.descriptions[u"loop"] = looping;
    auto const built = create(machine({state("Root_Child", u"parent"), state("Root_Loop", u"loop")}));
    EXPECT_EQ(frame(*built, {"Root_Child"}), (Lines{"Grand enter", "Parent enter", "Root_Child enter"}));
    // Within one state the parent chain runs outermost first on exit too, unlike the nodes of the
    // tree, which exit children first.
    EXPECT_EQ(frame(*built, {}), (Lines{"Grand exit", "Parent exit", "Root_Child exit"}));
    // Root_Loop -> loop -> loop: the second visit of "loop" is cut, reported once.
    EXPECT_EQ(frame(*built, {"Root_Loop"}), (Lines{"Loop enter", "Root_Loop enter"}));
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("ParentController"), std::string::npos);
}

TEST_F(JVRBehaviorStateMachineTest, BadNamesAreReportedAndOverlongOnesRefused)
{
    // The name is 5 + 1100 = 1105 characters long, the figure the second report must quote.
    std::string const overlong = "Root_" + std::string(1100, 'x');
    auto const built = create(machine({state("X_Y"), state("Z_W"), state(overlong.c_str()), state("")}));
    EXPECT_EQ(built->getStates().size(), 3u); // X_Y, Z_W and the empty name
    // The first name fixes the root as X. Z_W is reported but still placed, with its first part
    // replaced by the root, so its node reads X_W. The overlong and the empty name add no node.
    EXPECT_EQ(fullNames(*built->getTree().getRoot()), (Lines{"X", "X_Y", "X_W"}));
    // X_W is marked as well but logs nothing: the state described as Z_W does not run under the
    // name its node was given.
    EXPECT_EQ(frame(*built, {"X_W", "X_Y"}), (Lines{"X_Y enter"}));
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_NE(mErrors.reports[0].find("\"Z_W\" does not begin with the root \"X\""), std::string::npos);
    EXPECT_NE(mErrors.reports[1].find("1105 characters is refused"), std::string::npos);
}

TEST_F(JVRBehaviorStateMachineTest, ExclusiveContainersRunTheFirstHoldingPairOnly)
{
    // holds names the tests that come out true. In log, a line with a question mark is a test
    // being asked, and the others are actions run.
    struct Case
    {
        bool exclusive;
        std::set<std::string> holds;
        Lines log;
    } const cases[] = {
        // P1 (t1: a1, a2), P2 (t2: a3), P3 (t3 without actions), P4 (t4: a4)
        {false, {"t1", "t2", "t3", "t4"}, {"?t1", "a1", "a2", "?t2", "a3", "?t4", "a4"}},
        {true, {"t1", "t2", "t3", "t4"}, {"?t1", "a1", "a2"}},
        {true, {"t3", "t4"}, {"?t1", "?t2", "?t3"}}, // a holding pair without actions ends the search
        {false, {"t4"}, {"?t1", "?t2", "?t4", "a4"}},
    };
    // The pairs are the same in each case. Without exclusive, P3 is not even asked, since it has
    // no action to run, so ?t3 is missing from the first row. With exclusive it must be asked,
    // because its holding keeps P4 from running: in the third row t4 would hold but is never
    // reached.
    for (Case const& c : cases)
    {
        Map const s = newMap();
        s->setProperty(kControllerNameToken, ZKStringToken("Root"), kAllocBucketGeneral);
        Vector const enter = vector();
        push(enter,
             component({pair({test("t1"), action("a1"), action("a2")}), pair({test("t2"), action("a3")}),
                        pair({test("t3")}), pair({test("t4"), action("a4")})},
                       c.exclusive));
        s->setProperty(kOnEnterVectorToken, enter, kAllocBucketGeneral);
        s->setProperty(kOnUpdateVectorToken, vector(), kAllocBucketGeneral);
        s->setProperty(kOnExitVectorToken, vector(), kAllocBucketGeneral);
        auto const machineOfCase = create(machine({s}));
        // The tests consult holds when the machine updates, so it has to be set before the frame
        // and may be set after building.
        holds = c.holds;
        EXPECT_EQ(frame(*machineOfCase, {"Root"}), c.log) << c.exclusive << " " << c.log.size();
    }
}

TEST_F(JVRBehaviorStateMachineTest, EnteringResetsOnlyTheCountDownTestsAndBadComponentsDoNothing)
{
    Map const s = newMap();
    s->setProperty(kControllerNameToken, ZKStringToken("Root"), kAllocBucketGeneral);
    Vector const enter = vector();
    // One test is of the count-down kind and the other of the default kind, so a reset line for
    // count alone shows that the kind decides.
    push(enter, component({pair({test("count", ZKComparisonFactoryTypes::kRandomCountDownComparison),
                                 test("plain"), action("go")})}));
    push(enter, component({})); // no pairs
    push(enter,
         component({pair({test("none", ZKComparisonFactoryTypes::kFloatPropertyComparison)})})); // unknown
    s->setProperty(kOnEnterVectorToken, enter, kAllocBucketGeneral);
    s->setProperty(kOnUpdateVectorToken, vector(), kAllocBucketGeneral);
    auto const built = create(machine({s}));
    holds = {"count", "plain"};
    // The reset comes before the first question, so a count-down starts afresh on each entry. The
    // two bad components add no lines and do not stop the good one.
    EXPECT_EQ(frame(*built, {"Root"}), (Lines{"reset count", "?count", "?plain", "go"}));
    // The reports follow the order of building: the two bad components of the enter list first,
    // then the exit list, which is the one left out of the description.
    ASSERT_EQ(mErrors.reports.size(), 3u);
    EXPECT_NE(mErrors.reports[0].find("no \"ComparisonActionPairs\""), std::string::npos);
    EXPECT_NE(mErrors.reports[1].find("no factory builds"), std::string::npos);
    EXPECT_NE(mErrors.reports[2].find("no \"OnExitVector\""), std::string::npos);
}
TEST_F(JVRBehaviorStateMachineTest, SteadyFramesAllocateNothing)
{
    // Short names: the log's lines stay within the strings' own storage.
    auto const built = create(machine({state("R"), state("R_I"), state("R_I_S"), state("R_W")}));
    // Ten frames of three lines need room for 30 strings. Reserving beforehand keeps the log from
    // growing, which would count as a host allocation.
    log.reserve(256);
    // The entering frame stays outside the measurement. Clearing the log afterwards keeps its
    // reserved capacity.
    frame(*built, {"R", "R_I", "R_I_S"});
    log.clear();
    auto const before = memoryManagerUse();
    unsigned long const hostBefore = hostAllocations();
    for (int i = 0; i < 10; ++i)
    {
        // The machine is updated directly because frame copies the log and takes a new set of
        // names, and both would allocate.
        built->update();
    }
    EXPECT_EQ(memoryManagerUse(), before);
    EXPECT_EQ(hostAllocations(), hostBefore);
    // R_W is never marked, so three of the four states update: 3 x 10 = 30.
    EXPECT_EQ(log.size(), 30u); // three updates a frame
}
} // namespace
