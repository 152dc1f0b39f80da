/*
 * Checks a generator that runs a whole other behaviour graph as a single node. Events and
 * variables cross between the two graphs by name, so each graph may number them differently. The
 * names have to be declared before linkBehaviors matches them, and here that happens before the
 * outer graph is activated. Cloning and a graph that refers to itself are covered as well.
 */
#include "BehaviourTestClip.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorLinkingUtils.h"
#include "behaviour/hkbBehaviorReferenceGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbSymbolLinker.h"

#include <gtest/gtest.h>

namespace
{
// Runs one frame and returns the x of bone 0. Update must come first, because generate only poses
// the time that update has reached. Since each clip adds its own offset to its time, the result
// tells both which clip played and how far it got.
hkReal behaviourReferenceStep(hkbBehaviorGraph& graph, hkbContext const& context, hkbEventQueue& queue, hkReal dt)
{
    graph.update(context, dt, queue);
    hkbGeneratorOutput output(1);
    graph.generate(context, output);
    return output.getPoseLocal()[0].m_translation.x;
}
} // namespace

// The outer graph idles (x = t) until "Go", then runs the inner graph (x = 30 + t), whose clip
// raises "Done" at 0.5 s, which sends the outer graph back to idling.
TEST(BehaviourReferenceGeneratorTest, RunsTheReferencedGraphWithLinkedEventsAndVariables)
{
    using Data = hkbBehaviorGraphData;
    BehaviourTestClip idle(1.0f, 0.0f);
    BehaviourTestClip inner(1.0f, 30.0f);
    // The 0 is the inner graph's number for "Done"; the outer graph calls the same event 1.
    inner.generator->m_triggers.push_back({0.5f, 0});
    auto* innerGraph = new hkbBehaviorGraph();
    innerGraph->getData().addEvent("Done");
    innerGraph->getData().addVariable("Speed", Data::VARIABLE_TYPE_REAL);
    innerGraph->setRootGenerator(inner.generator);

    auto* reference = new hkbBehaviorReferenceGenerator();
    reference->m_behaviorName = "Inner";
    char const* reason = nullptr;
    // A name alone does not make the reference valid; it also needs a graph.
    EXPECT_FALSE(reference->isValid(reason));
    reference->setBehavior(innerGraph);
    // From here the reference keeps the inner graph alive, so the raw pointer stays usable until
    // the end of the test.
    innerGraph->removeReference();
    auto* machine = new hkbStateMachine();
    // A transition lists event, target state and duration: event 0 leads to state 1 at once, and
    // below, event 1 leads back to state 0.
    machine->addState({0, "Idle", idle.generator, {{0, 1, 0.0f}}});
    machine->addState({1, "Inner", reference, {{1, 0, 0.0f}}});
    reference->removeReference();
    hkbBehaviorGraph graph;
    graph.getData().addEvent("Go");
    graph.getData().addEvent("Done");
    // "Other" pushes "Speed" to index 1, while the inner graph has it at 0. Passing indices
    // through unlinked would therefore fail.
    graph.getData().addVariable("Other", Data::VARIABLE_TYPE_INT32);
    graph.getData().addVariable("Speed", Data::VARIABLE_TYPE_REAL);
    graph.setRootGenerator(machine);
    machine->removeReference();
    hkbSymbolLinker attributes, variables, events;
    hkbBehaviorLinkingUtils::linkBehaviors({&graph, innerGraph}, attributes, variables, events);

    hkbContext context;
    hkbEventQueue queue;
    graph.activate(context);
    graph.getData().setVariableReal(1, 2.0f);
    queue.enqueue(0);
    // The event is handled in the same update, and the new state receives the full step: 30 +
    // 0.25.
    EXPECT_NEAR(behaviourReferenceStep(graph, context, queue, 0.25f), 30.25f, 1e-4f);
    EXPECT_TRUE(innerGraph->isActive());
    EXPECT_FLOAT_EQ(innerGraph->getData().getVariableReal(0), 2.0f);
    // The inner clip goes from 0.25 to 0.55 and passes its trigger at 0.5. The event waits in the
    // outer queue under its outer number, 1, and the next step consumes it.
    behaviourReferenceStep(graph, context, queue, 0.3f);
    EXPECT_TRUE(queue.contains(1));
    // Idle starts again from its beginning.
    EXPECT_NEAR(behaviourReferenceStep(graph, context, queue, 0.1f), 0.1f, 1e-4f);
    EXPECT_EQ(machine->getCurrentStateId(), 0);
    EXPECT_FALSE(innerGraph->isActive());

    // With true as the second argument, the copy refers to the same inner graph. With false, the
    // copy's reference has no graph but keeps the name.
    hkbBehaviorGraph* shared = graph.clone(true, true);
    hkbBehaviorGraph* own = graph.clone(true, false);
    auto referenceOf = [](hkbBehaviorGraph* g) {
        return static_cast<hkbBehaviorReferenceGenerator*>(
            static_cast<hkbStateMachine*>(g->getRootGenerator())->findState(1)->m_generator);
    };
    EXPECT_EQ(referenceOf(shared)->getBehavior(), innerGraph);
    EXPECT_EQ(referenceOf(own)->getBehavior(), nullptr);
    EXPECT_EQ(referenceOf(own)->m_behaviorName, "Inner");
    shared->removeReference();
    own->removeReference();
}

// The calls have no pose to check; each one must simply return instead of recursing for ever.
TEST(BehaviourReferenceGeneratorTest, GraphReferringToItselfRunsOnceAndStops)
{
    auto* graph = new hkbBehaviorGraph();
    auto* reference = new hkbBehaviorReferenceGenerator();
    graph->setRootGenerator(reference);
    // Now each object holds the other. Both creation references are kept until the end, so the
    // pointers still work when the loop is broken.
    reference->setBehavior(graph);
    hkbContext context;
    hkbEventQueue queue;
    graph->activate(context);
    graph->update(context, 0.1f, queue);
    hkbGeneratorOutput output(1);
    graph->generate(context, output);
    graph->deactivate(context);
    EXPECT_FALSE(graph->isActive());
    // Break the loop of references so both go.
    reference->setBehavior(nullptr);
    reference->removeReference();
    graph->removeReference();
}
