/*
 * Checks how separate behaviour graphs are joined: names get shared ids through symbol linkers,
 * and wildcard events of an inner state machine are lifted to its parent. The first test goes from
 * linking to the id maps and on to an event queue that uses such a map. The second plays a nested
 * machine to show that one event passes through both levels.
 */
#include "BehaviourTestClip.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorLinkingUtils.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbSymbolLinker.h"

#include <gtest/gtest.h>

TEST(BehaviourLinkingTest, GraphsShareLinkedIdsAndMapTheirOwnBothWays)
{
    using Data = hkbBehaviorGraphData;
    hkbBehaviorGraph first;
    first.getData().addEvent("Walk");
    first.getData().addEvent("Run");
    first.getData().addVariable("Speed", Data::VARIABLE_TYPE_REAL);
    first.getData().addVariable("Flag", Data::VARIABLE_TYPE_BOOL);
    first.getData().addAttribute("Weight", 0.5f);
    hkbBehaviorGraph second;
    second.getData().addEvent("Run");
    second.getData().addEvent("Jump");
    second.getData().addVariable("Flag", Data::VARIABLE_TYPE_INT32);
    second.getData().addVariable("Speed", Data::VARIABLE_TYPE_REAL);

    hkbSymbolLinker attributes, variables, events;
    // Shared ids follow the order of the graphs: Walk is 0 and Run is 1 from the first, then the
    // second reuses 1 for Run and adds Jump as 2.
    hkbBehaviorLinkingUtils::linkBehaviors({&first, &second}, attributes, variables, events);
    EXPECT_EQ(events.getNames(), (std::vector<std::string>{"Walk", "Run", "Jump"}));
    EXPECT_EQ(attributes.find("Weight"), 0);
    // External ids are the shared ones, internal ids the graph's own. Run is 0 inside this graph
    // and 1 outside. Walk has no entry here, so external 0 gives -1, as does the unknown id 7.
    hkbSymbolIdMap const& ids = second.getEventIdMap();
    EXPECT_EQ(ids.getExternal(0), 1);
    EXPECT_EQ(ids.getInternal(1), 0);
    EXPECT_EQ(ids.getInternal(0), -1);
    EXPECT_EQ(ids.getExternal(7), -1);
    // "Flag" is a bool where it was first linked.
    EXPECT_EQ(second.getVariableIdMap().getExternal(0), -1);
    // Speed was added second in this graph, so its internal id is 1 although its shared id is 0.
    int const speed = second.getVariableIdMap().getInternal(variables.find("Speed"));
    ASSERT_EQ(speed, 1);
    second.getData().setVariableReal(speed, 3.0f);
    EXPECT_FLOAT_EQ(second.getData().getVariableReal(second.getData().findVariable("Speed")), 3.0f);

    hkbEventQueue queue;
    // With true, mapEventId goes from external to internal, so Jump's 2 becomes 1. With false it
    // goes back.
    queue.setEventIdMap(ids.getExternalToInternal());
    EXPECT_EQ(queue.mapEventId(2, true), 1);
    EXPECT_EQ(queue.mapEventId(1, false), 2);
    hkbEventQueue raised(hkbEventQueue::kTemporaryCapacity);
    raised.enqueue(4);
    raised.enqueue(5);
    // Enqueueing does not translate ids even with a map set: 1 comes out as 1.
    queue.enqueue(1);
    // Adding a whole queue appends its events in order and empties it.
    queue.enqueue(raised);
    EXPECT_TRUE(raised.isEmpty());
    hkbEvent event;
    for (hkInt32 expected : {1, 4, 5})
    {
        ASSERT_TRUE(queue.dequeue(event));
        EXPECT_EQ(event.getId(), expected);
    }
}

TEST(BehaviourLinkingTest, GlobalTransitionOfAnInnerStateMachineIsTakenFromAnywhere)
{
    BehaviourTestClip idle(1.0f, 0.0f);
    BehaviourTestClip a(1.0f, 10.0f);
    BehaviourTestClip b(1.0f, 20.0f);
    auto* inner = new hkbStateMachine();
    inner->addState({0, "A", a.generator, {}});
    inner->addState({1, "B", b.generator, {}});
    inner->addWildcardTransition({0, 1, 0.0f});
    auto* outer = new hkbStateMachine();
    outer->addState({0, "Idle", idle.generator, {}});
    outer->addState({1, "Inner", inner, {}});
    inner->removeReference();
    hkbBehaviorGraph graph;
    graph.getData().addEvent("GoB");
    graph.setRootGenerator(outer);
    outer->removeReference();

    // Event 0 is a wildcard only inside inner, so outer gains one that leads to state 1, which
    // holds inner.
    hkbBehaviorLinkingUtils::addGlobalTransitionEventsToParentStateMachine({&graph});
    ASSERT_EQ(outer->getWildcardTransitions().size(), 1u);
    EXPECT_EQ(outer->getWildcardTransitions()[0].m_toStateId, 1);
    // A repeated call adds no second transition for the same event.
    hkbBehaviorLinkingUtils::addGlobalTransitionEventsToParentStateMachine({&graph});
    EXPECT_EQ(outer->getWildcardTransitions().size(), 1u);

    hkbContext context;
    hkbEventQueue queue;
    graph.activate(context);
    queue.enqueue(0);
    // One update takes outer to Inner and inner to B, and B's clip still gets the full 0.25 s. Had
    // inner missed the event, x would be 10.25.
    graph.update(context, 0.25f, queue);
    EXPECT_EQ(outer->getCurrentStateId(), 1);
    EXPECT_EQ(inner->getCurrentStateId(), 1);
    hkbGeneratorOutput output(1);
    graph.generate(context, output);
    EXPECT_NEAR(output.getPoseLocal()[0].m_translation.x, 20.25f, 1e-4f);
}
