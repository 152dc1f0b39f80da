/*
 * Checks how a state machine and its graph carry a transition through an effect: which generators
 * run, whose events arrive, and when the effect ends. A test effect blends two one-bone clips
 * whose x tells clip and time, so each expected number can be worked out by hand. The machine
 * drives the effect, while the effect lists the generators to run as its children and the graph
 * advances them. One effect object serves both transitions, so activate has to reset what the
 * previous run left behind.
 */
#include "BehaviourTestClip.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbTransitionEffect.h"

#include <gtest/gtest.h>

namespace
{
// Blends linearly from the from-generator to the to-generator over its duration. It advances its
// own time only, as an engine effect does; the graph has to run the two generators.
class BehaviourTestBlendEffect : public hkbTransitionEffect
{
public:
    explicit BehaviourTestBlendEffect(hkReal duration)
        : m_duration(duration)
    {
    }

    void activate(hkbContext const& context) override
    {
        // The same object is used again for later transitions, so the time must restart here.
        m_time = 0.0f;
        // Reads m_to, so the to-generator must be set before activation. It is already active only
        // when a running state is entered again, as in Run to Run.
        m_toWasActive = context.m_behavior->isActiveNode(m_to);
        m_applySelfTransition = m_toWasActive;
    }
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override
    {
        static_cast<void>(context);
        static_cast<void>(queue);
        m_time += timestep;
    }
    void deactivate(hkbContext const& context) override
    {
        static_cast<void>(context);
        ++m_deactivations;
    }
    void updateSync(hkbContext const& context) override
    {
        // Applied once, on the first sync after activation. Repeating it on each update could
        // restart the state again and again.
        if (m_applySelfTransition)
            applySelfTransitionMode(context, m_to);
        m_applySelfTransition = false;
        m_syncInfo = m_to->getSyncInfo();
    }
    void getChildren(int flags, ChildrenInfo& info) const override
    {
        // The two generators are reported only as active children; a caller asking without the
        // flag gets nothing from the effect.
        if (!(flags & FLAG_ACTIVE_ONLY))
            return;
        // The order is a contract with generate: index 0 is the to-generator and index 1 the
        // from-generator.
        info.add(m_to);
        // In a self transition both are the same generator, and adding it twice would list it
        // twice. The last argument marks the from-generator as not to receive events.
        if (m_from != m_to)
            info.add(m_from, false, m_eventMode == EVENT_MODE_IGNORE_FROM_GENERATOR);
    }
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs, hkbGeneratorOutput& output,
                  hkReal timeOffset) const override
    {
        static_cast<void>(context);
        static_cast<void>(timeOffset);
        // A self transition has a single child output, so there is no index 1 to read and nothing
        // to blend.
        if (m_from == m_to)
        {
            hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[0], output);
            return;
        }
        // Starts from the from-pose and moves towards the to-pose by the elapsed share: 0.1 s of
        // 0.5 s gives 0.2, which takes x from 0.3 to 0.3 + 9.8 * 0.2 = 2.26 when Run is at 10.1.
        hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[1], output);
        hkbGeneratorOutputUtils::blendOutputs(output, *childOutputs[0], m_time / m_duration);
    }
    bool isDone() override { return m_time >= m_duration; }
    void setFromGenerator(hkbGenerator* generator) override { m_from = generator; }
    void setToGenerator(hkbGenerator* generator) override { m_to = generator; }
    // Both blend times are the whole duration, as the two generators overlap from start to end.
    hkReal getFromGeneratorBlendOutTime() override { return m_duration; }
    hkReal getToGeneratorBlendInTime() override { return m_duration; }

    hkReal m_duration;
    hkReal m_time = 0.0f;
    // Plain pointers without references; the generators must be kept alive elsewhere.
    hkbGenerator* m_from = nullptr;
    hkbGenerator* m_to = nullptr;
    bool m_toWasActive = false;
    bool m_applySelfTransition = false;
    int m_deactivations = 0;
};

class BehaviourTestEventCounter : public hkbModifier
{
public:
    void handleEvent(hkbContext const& context, hkbEvent const& event) override
    {
        static_cast<void>(context);
        static_cast<void>(event);
        ++m_events;
    }
    // Leaves the pose untouched, so the numbers for Walk are those of its clip.
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override
    {
        static_cast<void>(context);
        static_cast<void>(output);
    }
    int m_events = 0;
};

// "Walk" (a 1 s clip at x = 0 + t, behind a modifier counting its events) and "Run" (a 1 s clip at
// x = 10 + t). Event 0 goes from Walk to Run and event 1 from Run to Run, both through one 0.5 s
// effect; event 2 names no transition.
struct BehaviourEffectGraph
{
    BehaviourEffectGraph(hkInt8 selfTransitionMode, hkInt8 eventMode)
    {
        effect->m_selfTransitionMode = selfTransitionMode;
        effect->m_eventMode = eventMode;
        auto* walkState = new hkbModifierGenerator(walk.generator, counter);
        // Ids follow the order of these calls: "ToRun" is 0, "Again" 1 and "Other" 2.
        graph.getData().addEvent("ToRun");
        graph.getData().addEvent("Again");
        graph.getData().addEvent("Other");
        machine->addState({0, "Walk", walkState, {{0, 1, 0.5f, effect}}});
        machine->addState({1, "Run", run.generator, {{1, 1, 0.5f, effect}}});
        // The machine and the wrapper now hold these objects, so the raw member pointers stay good
        // as long as the graph keeps its root.
        walkState->removeReference();
        counter->removeReference();
        effect->removeReference();
        graph.setRootGenerator(machine);
        machine->removeReference();
        // Activated here already, so a test can queue events and step at once.
        graph.activate(context);
    }

    // Advances the graph and then poses it, returning the x of the only bone: below 10 for Walk
    // alone, 10 or more for Run alone, and in between during a blend.
    hkReal step(hkReal dt)
    {
        graph.update(context, dt, queue);
        hkbGeneratorOutput output(1);
        graph.generate(context, output);
        return output.getPoseLocal()[0].m_translation.x;
    }

    BehaviourTestClip walk{1.0f, 0.0f};
    BehaviourTestClip run{1.0f, 10.0f};
    BehaviourTestEventCounter* counter = new BehaviourTestEventCounter();
    BehaviourTestBlendEffect* effect = new BehaviourTestBlendEffect(0.5f);
    hkbStateMachine* machine = new hkbStateMachine();
    // Declared after the clips, so it is destroyed before them.
    hkbBehaviorGraph graph;
    hkbContext context;
    hkbEventQueue queue;
};
} // namespace

TEST(BehaviourTransitionEffectTest, GraphRunsBothStatesUnderTheEffectUntilItIsDone)
{
    BehaviourEffectGraph g(hkbTransitionEffect::SELF_TRANSITION_MODE_CONTINUE, hkbTransitionEffect::EVENT_MODE_DEFAULT);
    EXPECT_NEAR(g.step(0.2f), 0.2f, 1e-4f);
    g.queue.enqueue(0);
    // Walk at 0.3, Run at 0.1, the effect 0.2 of the way to Run.
    EXPECT_NEAR(g.step(0.1f), 0.3f + (10.1f - 0.3f) * 0.2f, 1e-3f);
    EXPECT_FALSE(g.effect->m_toWasActive);
    // The order follows getChildren: under the effect comes Run, then Walk's modifier generator
    // with its clip below it.
    std::vector<hkbGenerator*> const during = {g.machine, g.effect, g.run.generator, g.machine->findState(0)->m_generator,
                                               g.walk.generator};
    EXPECT_EQ(g.graph.getActiveNodes(), during);

    // The effect reaches 0.5 of 0.5 s, so the pose is purely Run at 0.5. The machine still counts
    // the transition as active, and the next update ends it.
    EXPECT_NEAR(g.step(0.4f), 10.5f, 1e-4f);
    EXPECT_TRUE(g.machine->isTransitionActive());
    EXPECT_NEAR(g.step(0.1f), 10.6f, 1e-4f);
    EXPECT_FALSE(g.machine->isTransitionActive());
    EXPECT_EQ(g.effect->m_deactivations, 1);
    // Walk ran for 0.2 + 0.1 + 0.4 s and was not advanced in the step that ended the transition.
    EXPECT_NEAR(g.walk.generator->getLocalTime(), 0.7f, 1e-4f);
    std::vector<hkbGenerator*> const after = {g.machine, g.run.generator};
    EXPECT_EQ(g.graph.getActiveNodes(), after);
}

TEST(BehaviourTransitionEffectTest, SelfTransitionModeDecidesWhetherTheStateRestarts)
{
    struct Case
    {
        hkInt8 mode;
        hkbClipGenerator::PlaybackMode clipMode;
        // Before the second event Run stands at 0.6 s. After a further 0.1 s, continuing gives
        // 10.7 and restarting gives 10.1. In the mixed mode the clip's playback mode decides:
        // looping continues, single play restarts.
        hkReal expected;
    } const cases[] = {
        {hkbTransitionEffect::SELF_TRANSITION_MODE_RESET, hkbClipGenerator::MODE_LOOPING, 10.1f},
        {hkbTransitionEffect::SELF_TRANSITION_MODE_CONTINUE, hkbClipGenerator::MODE_LOOPING, 10.7f},
        {hkbTransitionEffect::SELF_TRANSITION_MODE_CONTINUE_IF_CYCLIC_BLEND_IF_ACYCLIC, hkbClipGenerator::MODE_LOOPING, 10.7f},
        {hkbTransitionEffect::SELF_TRANSITION_MODE_CONTINUE_IF_CYCLIC_BLEND_IF_ACYCLIC, hkbClipGenerator::MODE_SINGLE_PLAY, 10.1f},
    };
    for (Case const& c : cases)
    {
        BehaviourEffectGraph g(c.mode, hkbTransitionEffect::EVENT_MODE_DEFAULT);
        g.run.generator->m_mode = c.clipMode;
        g.queue.enqueue(0);
        // The first step completes the 0.5 s effect and the second lets the machine notice it, so
        // the self transition starts from a settled Run.
        g.step(0.5f);
        g.step(0.1f);
        ASSERT_FALSE(g.machine->isTransitionActive());
        g.queue.enqueue(1);
        // The values are cast to int because an hkInt8 would be printed as a character.
        EXPECT_NEAR(g.step(0.1f), c.expected, 1e-4f) << int(c.mode) << " " << int(c.clipMode);
        EXPECT_TRUE(g.effect->m_toWasActive);
        // The machine's one active child is the effect, which stands in for the states it blends.
        EXPECT_EQ(g.machine->getNumChildren(hkbGenerator::FLAG_ACTIVE_ONLY), 1);
    }
}

TEST(BehaviourTransitionEffectTest, EventModeCanKeepEventsFromTheStateBeingLeft)
{
    for (hkInt8 mode : {hkbTransitionEffect::EVENT_MODE_DEFAULT, hkbTransitionEffect::EVENT_MODE_IGNORE_FROM_GENERATOR})
    {
        BehaviourEffectGraph g(hkbTransitionEffect::SELF_TRANSITION_MODE_CONTINUE, mode);
        // This event triggers no transition and reaches Walk in both modes, giving a common count
        // of 1 to start from.
        g.queue.enqueue(2);
        g.step(0.1f);
        EXPECT_EQ(g.counter->m_events, 1);
        // The state being left sees the event that leaves it once the effect has joined.
        g.queue.enqueue(0);
        g.step(0.1f);
        g.queue.enqueue(2);
        g.step(0.1f);
        // By default Walk also sees the leaving event and the later one, 1 + 1 + 1 = 3. With its
        // events ignored, the count stays at 1.
        EXPECT_EQ(g.counter->m_events, mode == hkbTransitionEffect::EVENT_MODE_DEFAULT ? 3 : 1) << int(mode);
    }
}

TEST(BehaviourTransitionEffectTest, AnEffectInterruptedByATransitionThroughItselfStartsOver)
{
    BehaviourEffectGraph g(hkbTransitionEffect::SELF_TRANSITION_MODE_CONTINUE, hkbTransitionEffect::EVENT_MODE_DEFAULT);
    g.queue.enqueue(0);
    g.step(0.3f);
    ASSERT_TRUE(g.machine->isTransitionActive());
    // Run to Run uses the effect that is still busy with Walk to Run, 0.3 s into its 0.5 s.
    g.queue.enqueue(1);
    g.step(0.1f);
    // The old run has to be closed before the new one begins. The time then counts from the
    // restart, so it is 0.1 and not 0.4.
    EXPECT_EQ(g.effect->m_deactivations, 1);
    EXPECT_NEAR(g.effect->m_time, 0.1f, 1e-4f);
    // The machine sees the effect done one update after it gets there, as in the first transition.
    g.step(0.4f);
    // The effect has now reached 0.1 + 0.4 = 0.5 s, its full duration, yet the transition is still
    // active.
    EXPECT_TRUE(g.machine->isTransitionActive());
    g.step(0.1f);
    g.step(0.1f);
    EXPECT_FALSE(g.machine->isTransitionActive());
}
