/*
 * Exercises behaviour graphs through state transitions, cloning, weighted and parametric blends,
 * node collection and the syncing of clip cycles. The tests that play a graph build the nodes, set
 * the root, activate, then update before they generate. They read x of bone 0, which shows both
 * which clip played and how far it has run. Nodes are reference counted, so a test that creates
 * one with new drops its own reference once a graph or parent holds the node. The weight,
 * collection and sync info tests call their functions directly, without a graph.
 */
#include "BehaviourTestClip.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbSyncUtils.h"
#include "behaviour/hkbUtils.h"

#include <gtest/gtest.h>

namespace
{
// A graph of two states: "Walk" (a 1 s clip at x = 0 + t) and "Run" (a 1 s clip at x = 10 + t).
// Event 0 moves from Walk to Run over 0.5 s, event 1 from any state to Walk at once, event 2 from
// Run to Run.
class BehaviourStateMachineTest : public ::testing::Test
{
protected:
    // Events get their ids in the order they are added, so ToRun is 0, ToWalk is 1 and Restart is
    // 2. The transitions below use those numbers, each as event, target state and duration, so
    // reordering the addEvent calls would rewire the machine.
    BehaviourStateMachineTest()
    {
        graph.getData().addEvent("ToRun");
        graph.getData().addEvent("ToWalk");
        graph.getData().addEvent("Restart");
        machine->addState({0, "Walk", walk.generator, {{0, 1, 0.5f}}});
        machine->addState({1, "Run", run.generator, {{2, 1, 0.0f}}});
        machine->addWildcardTransition({1, 0, 0.0f});
        graph.setRootGenerator(machine);
        // The graph keeps the machine alive from here on, so the raw pointer stays usable only as
        // long as the graph holds it.
        machine->removeReference();
        context.m_behavior = &graph;
        graph.activate(context);
    }

    // Plays one frame. Queued events and the time step take effect in update, and generate then
    // writes the pose into a fresh one-bone output. The returned x is the clip's offset plus its
    // local time, so 10.2 means Run at 0.2 s.
    hkReal step(hkReal dt)
    {
        graph.update(context, dt, queue);
        hkbGeneratorOutput output(1);
        graph.generate(context, output);
        return output.getPoseLocal()[0].m_translation.x;
    }

    // Members are destroyed in reverse order, so the clips, declared first, outlive the graph
    // whose states point to their generators.
    BehaviourTestClip walk{1.0f, 0.0f};
    BehaviourTestClip run{1.0f, 10.0f};
    hkbStateMachine* machine = new hkbStateMachine();
    hkbBehaviorGraph graph;
    hkbContext context;
    hkbEventQueue queue;
};
} // namespace

TEST_F(BehaviourStateMachineTest, SwitchesStateOnItsEventAndBlendsOverTheTransition)
{
    char const* reason = nullptr;
    ASSERT_TRUE(machine->isValid(reason)) << reason;
    EXPECT_NEAR(step(0.2f), 0.2f, 1e-4f);
    // The event waits in the queue until the next step. That step's 0.1 s already counts towards
    // the transition, so the blend is 0.1 / 0.5 = 0.2 and x is 0.3 + 9.8 * 0.2 = 2.26.
    queue.enqueue(0);
    // Walk at 0.3, Run at 0.1, blended 0.2 of the way to Run.
    EXPECT_NEAR(step(0.1f), 0.3f + (10.1f - 0.3f) * 0.2f, 1e-3f);
    // The target counts as the current state as soon as the transition starts, while both states
    // are still active children.
    EXPECT_EQ(machine->getCurrentStateId(), 1);
    ASSERT_TRUE(machine->isTransitionActive());
    EXPECT_EQ(machine->getActiveTransition().m_fromStateId, 0);
    EXPECT_EQ(machine->getActiveTransition().m_toStateId, 1);
    EXPECT_EQ(machine->getNumChildren(hkbGenerator::FLAG_ACTIVE_ONLY), 2);
    // These two steps bring the transition to 0.1 + 0.2 + 0.2 = 0.5 s, its full length, so the
    // second returns Run alone at 0.5 s.
    step(0.2f);
    EXPECT_NEAR(step(0.2f), 10.5f, 1e-4f);
    EXPECT_FALSE(machine->isTransitionActive());
    EXPECT_EQ(machine->getNumChildren(hkbGenerator::FLAG_ACTIVE_ONLY), 1);
}

TEST_F(BehaviourStateMachineTest, WildcardTransitionFiresFromAnyStateAndSelfTransitionRestarts)
{
    // Walk is already current here, so the wildcard leads back to the state it fires from.
    queue.enqueue(1);
    EXPECT_NEAR(step(0.25f), 0.25f, 1e-4f);
    EXPECT_EQ(machine->getCurrentStateId(), 0);

    queue.enqueue(0);
    // One step longer than the 0.5 s transition completes it without losing time: Run has played
    // 0.6 s, and 0.7 s after the next step.
    step(0.6f);
    step(0.1f);
    EXPECT_EQ(machine->getCurrentStateId(), 1);
    EXPECT_NEAR(run.generator->getLocalTime(), 0.7f, 1e-4f);
    // Run starts again from 0 and ends the step at 0.1. Had it played on, x would be 10.8. The
    // zero duration leaves no transition active.
    queue.enqueue(2);
    EXPECT_NEAR(step(0.1f), 10.1f, 1e-4f);
    EXPECT_FALSE(machine->isTransitionActive());

    queue.enqueue(1);
    EXPECT_NEAR(step(0.3f), 0.3f, 1e-4f);
    EXPECT_EQ(machine->getCurrentStateId(), 0);
}

TEST_F(BehaviourStateMachineTest, EventsOutsideTheGraphsTableAreIgnored)
{
    // The table holds ids 0 to 2, so these lie just below it, just past its end and far beyond it.
    for (hkInt32 id : {-1, 3, 1000})
        queue.enqueue(id);
    // This id goes straight to the graph instead of through the queue, and must be ignored there
    // as well.
    graph.handleEvent(context, hkbEvent{7, nullptr});
    EXPECT_NEAR(step(0.1f), 0.1f, 1e-4f);
    EXPECT_EQ(machine->getCurrentStateId(), 0);
}

TEST_F(BehaviourStateMachineTest, SetsTheLocalTimeOfActiveGeneratorsOnly)
{
    // Only Walk is active after activation, so the second call leaves Run's time at 0.
    graph.setActiveGeneratorLocalTime(context, walk.generator, 0.6f);
    graph.setActiveGeneratorLocalTime(context, run.generator, 0.9f);
    EXPECT_NEAR(walk.generator->getLocalTime(), 0.6f, 1e-6f);
    EXPECT_FLOAT_EQ(run.generator->getLocalTime(), 0.0f);
}

TEST_F(BehaviourStateMachineTest, CloneSharesTheClipsAndRunsAStateOfItsOwn)
{
    graph.getData().addVariable("Speed", hkbBehaviorGraphData::VARIABLE_TYPE_REAL);
    graph.getData().setVariableReal(0, 2.5f);
    queue.enqueue(0);
    step(0.6f);
    ASSERT_EQ(machine->getCurrentStateId(), 1);

    // A first argument of true clones the nodes as well. The original is active and in Run at this
    // point, yet the copy starts out inactive, with the same variable values and event ids.
    hkbBehaviorGraph* copy = graph.clone(true, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isActive());
    EXPECT_FLOAT_EQ(copy->getData().getVariableReal(0), 2.5f);
    EXPECT_EQ(copy->getData().findEvent("Restart"), 2);
    auto* copyMachine = static_cast<hkbStateMachine*>(copy->getRootGenerator());
    ASSERT_NE(copyMachine, machine);
    auto* copyWalk = static_cast<hkbClipGenerator*>(copyMachine->findState(0)->m_generator);
    EXPECT_NE(copyWalk, walk.generator);
    // The clip node is new, but it points to the same animation control as the original's.
    EXPECT_EQ(copyWalk->getAnimationControl(), walk.generator->getAnimationControl());

    // With its own context and queue the copy starts in Walk and reaches 0.25 s, while the
    // original stays in Run at 0.6 s.
    hkbContext copyContext;
    hkbEventQueue copyQueue;
    copy->activate(copyContext);
    copy->update(copyContext, 0.25f, copyQueue);
    hkbGeneratorOutput output(1);
    copy->generate(copyContext, output);
    EXPECT_NEAR(output.getPoseLocal()[0].m_translation.x, 0.25f, 1e-4f);
    EXPECT_EQ(machine->getCurrentStateId(), 1);
    EXPECT_NEAR(run.generator->getLocalTime(), 0.6f, 1e-4f);
    copy->deactivate(copyContext);
    // The caller owns the reference that clone returns.
    copy->removeReference();
}

TEST(BehaviourCloneTest, NodeReachedTwiceIsClonedOnceAndANodeWithoutCloneFailsTheClone)
{
    BehaviourTestClip a(1.0f, 0.0f);
    auto* blender = new hkbBlenderGenerator();
    // One clip is added twice with different weights. The clone must turn both links into a single
    // new node and still keep the two weights apart.
    blender->addChild(a.generator, 1.0f);
    blender->addChild(a.generator, 2.0f);
    hkbBehaviorGraph graph;
    graph.setRootGenerator(blender);
    blender->removeReference();
    hkbBehaviorGraph* copy = graph.clone(true, false);
    ASSERT_NE(copy, nullptr);
    auto const* copyBlender = static_cast<hkbBlenderGenerator*>(copy->getRootGenerator());
    ASSERT_EQ(copyBlender->getNumBlenderChildren(), 2);
    EXPECT_EQ(copyBlender->getChild(0).m_generator, copyBlender->getChild(1).m_generator);
    EXPECT_NE(copyBlender->getChild(0).m_generator, a.generator);
    EXPECT_FLOAT_EQ(copyBlender->getChild(1).m_weight, 2.0f);
    copy->removeReference();

    // A generator of a class of its own that makes no clones.
    struct Still : hkbGenerator
    {
        void precompute(hkbContext const&) override { ++m_precomputed; }
        void generate(hkbContext const&, hkbGeneratorOutput const* const*, hkbGeneratorOutput&, hkReal) const override {}
        int m_precomputed = 0;
    };
    auto* still = new Still();
    // The blender is still alive after its release above because the graph holds it.
    blender->addChild(still, 1.0f);
    still->removeReference();
    // A single node that cannot be cloned makes the whole node clone come back null. The call with
    // false shares the nodes instead, so it succeeds and has the same root.
    EXPECT_EQ(graph.clone(true, false), nullptr);
    hkbBehaviorGraph* shared = graph.clone(false, false);
    EXPECT_EQ(shared->getRootGenerator(), blender);
    shared->removeReference();

    // The first activation precomputes every node, active or not, once.
    hkbContext context;
    for (int i = 0; i < 2; ++i)
    {
        graph.activate(context);
        graph.deactivate(context);
    }
    EXPECT_EQ(still->m_precomputed, 1);
}

TEST(BehaviourBlenderTest, ParametricSyncedBlendRunsOneCycleBetweenItsChildren)
{
    BehaviourTestClip slow(2.0f, 0.0f);
    BehaviourTestClip fast(1.0f, 10.0f);
    auto* blender = new hkbBlenderGenerator();
    // With the parametric flag, the number given to addChild is the child's position along the
    // blend parameter, not its weight. A parameter of 0.5 lies midway between 0 and 1, so each
    // child gets half.
    blender->m_flags = hkbBlenderGenerator::FLAG_SYNC | hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND;
    blender->addChild(slow.generator, 0.0f);
    blender->addChild(fast.generator, 1.0f);
    blender->m_blendParameter = 0.5f;
    char const* reason = nullptr;
    ASSERT_TRUE(blender->isValid(reason)) << reason;

    hkbBehaviorGraph graph;
    graph.setRootGenerator(blender);
    blender->removeReference();
    hkbContext context;
    hkbEventQueue queue;
    graph.activate(context);
    // Five steps make 1.25 s, which stays inside the first shared cycle, so no clip has wrapped
    // yet.
    for (int i = 0; i < 5; ++i)
        graph.update(context, 0.25f, queue);
    // The shared cycle is the weighted mean of the children's: 0.5 * 2 + 0.5 * 1 = 1.5 s.
    blender->updateSync(context);
    EXPECT_FLOAT_EQ(blender->getSyncInfo().getDuration(), 1.5f);
    // Both children are 1.25 / 1.5 of the way through their cycles.
    EXPECT_NEAR(slow.generator->getLocalTime() / 2.0f, 1.25f / 1.5f, 1e-4f);
    EXPECT_NEAR(fast.generator->getLocalTime() / 1.0f, 1.25f / 1.5f, 1e-4f);

    hkbGeneratorOutput output(1);
    graph.generate(context, output);
    // At this phase slow gives about 1.667 and fast about 10.833, so the blended x is 6.25.
    hkReal const phase = 1.25f / 1.5f;
    EXPECT_NEAR(output.getPoseLocal()[0].m_translation.x, 0.5f * (2.0f * phase) + 0.5f * (10.0f + phase), 1e-3f);
}

TEST(BehaviourBlenderTest, ParametricWeightsPickTheNeighboursOfTheParameter)
{
    BehaviourTestClip a(1.0f, 0.0f);
    BehaviourTestClip b(1.0f, 0.0f);
    BehaviourTestClip c(1.0f, 0.0f);
    hkbBlenderGenerator blender;
    blender.m_flags = hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND;
    blender.addChild(a.generator, 0.0f);
    blender.addChild(b.generator, 1.0f);
    blender.addChild(c.generator, 3.0f);
    struct Case
    {
        hkReal parameter;
        // Where both bounds are 0, the parameter does not wrap and stops at the end children: 9
        // gives all the weight to the last. With bounds 0 and 4 it wraps by 4, so 4.5 acts as 0.5
        // and -1 as 3. Between two children the weight is split by distance: 2 lies halfway from 1
        // to 3.
        hkReal minCyclic;
        hkReal maxCyclic;
        hkReal expected[3];
    } const cases[] = {
        {-1.0f, 0, 0, {1, 0, 0}},   {0.25f, 0, 0, {0.75f, 0.25f, 0}}, {2.0f, 0, 0, {0, 0.5f, 0.5f}},
        {9.0f, 0, 0, {0, 0, 1}},    {4.5f, 0, 4, {0.5f, 0.5f, 0}},    {-1.0f, 0, 4, {0, 0, 1}},
    };
    std::vector<hkReal> weights;
    for (Case const& k : cases)
    {
        blender.m_blendParameter = k.parameter;
        blender.m_minCyclicBlendParameter = k.minCyclic;
        blender.m_maxCyclicBlendParameter = k.maxCyclic;
        blender.computeEffectiveWeights(weights);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(weights[static_cast<std::size_t>(i)], k.expected[i], 1e-5f) << k.parameter << " child " << i;
    }
    // Position 2 comes after 3, so the children are no longer in ascending order. isValid then
    // returns false and sets a reason.
    blender.addChild(a.generator, 2.0f);
    char const* reason = nullptr;
    EXPECT_FALSE(blender.isValid(reason));
    EXPECT_NE(reason, nullptr);
}

TEST(BehaviourUtilsTest, CollectsChildrenBeforeParentsAndEachNodeOnce)
{
    BehaviourTestClip a(1.0f, 0.0f);
    BehaviourTestClip b(1.0f, 0.0f);
    hkbBlenderGenerator inner;
    inner.addChild(a.generator, 1.0f);
    inner.addChild(b.generator, 1.0f);
    hkbStateMachine machine;
    machine.addState({0, "Blend", &inner, {}});
    machine.addState({1, "Single", a.generator, {}});

    std::vector<hkbGenerator*> nodes;
    // The walk finishes a and b before inner, and the machine comes last. Clip a is reached again
    // through the second state but is not added twice. The machine needs no activation for this.
    hkbUtils::collectNodesLeafFirst(&machine, 0, nodes);
    std::vector<hkbGenerator*> const expected = {a.generator, b.generator, &inner, &machine};
    EXPECT_EQ(nodes, expected);
}

TEST(BehaviourSyncUtilsTest, BlendsCyclesByWeightAndConvertsTimesByPhase)
{
    hkbGeneratorSyncInfo slow;
    // A frequency of 0.5 means a cycle of 2 s, so a local time of 1 s is phase 0.5. The fast info
    // below has a 1 s cycle and phase 0.9.
    slow.m_baseFrequency = 0.5f;
    slow.m_localTime = 1.0f;
    slow.m_isCyclic = true;
    hkbGeneratorSyncInfo fast;
    fast.m_baseFrequency = 1.0f;
    fast.m_localTime = 0.9f;
    hkbGeneratorSyncInfo none;

    hkbGeneratorSyncInfo out;
    // Durations and phases are blended separately: the cycle is 1.5 s and the phase 0.7, which
    // gives a local time of 1.05 s.
    hkbSyncUtils::blendSyncInfos(slow, fast, 0.5f, out);
    EXPECT_FLOAT_EQ(out.getDuration(), 1.5f);
    EXPECT_NEAR(out.m_localTime, 1.5f * (0.5f * 0.5f + 0.5f * 0.9f), 1e-5f);
    EXPECT_TRUE(out.m_isCyclic);
    // A generator started this frame follows the other's phase.
    hkbSyncUtils::blendSyncInfos(slow, fast, 0.5f, out, true);
    EXPECT_NEAR(out.m_localTime, 1.5f * 0.5f, 1e-5f);
    // An info without a cycle counts for nothing; two of them give none.
    hkbSyncUtils::blendSyncInfos(none, fast, 0.25f, out);
    EXPECT_FLOAT_EQ(out.getDuration(), 1.0f);
    hkbSyncUtils::blendSyncInfos(none, none, 0.5f, out);
    EXPECT_FLOAT_EQ(out.m_baseFrequency, 0.0f);
    EXPECT_FLOAT_EQ(out.m_playbackSpeed, 1.0f);

    // One second into the slow cycle is phase 0.5, which is 0.5 s of the fast one. A source
    // without a cycle has no phase, so the result is 0.
    EXPECT_FLOAT_EQ(hkbSyncUtils::convertLocalTimeBetweenSyncInfos(slow, fast, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(hkbSyncUtils::convertLocalTimeBetweenSyncInfos(none, fast, 1.0f), 0.0f);
}
