/*
 * Prepares a set of loaded graphs to work together in two independent passes. One links names: it
 * asks the shared linkers for an id per name and records it against the graph's own index. The
 * other works inside each graph, walking its nodes leaf first and copying wildcard transitions
 * from nested state machines up to the machine that encloses them.
 */
#include "behaviour/hkbBehaviorLinkingUtils.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbStateMachine.h"
#include "behaviour/hkbSymbolLinker.h"
#include "behaviour/hkbUtils.h"

#include <algorithm>
#include <cstdio>

void hkbBehaviorLinkingUtils::linkBehaviors(std::vector<hkbBehaviorGraph*> const& graphs,
                                            hkbSymbolLinker& attributeLinker, hkbSymbolLinker& variableLinker,
                                            hkbSymbolLinker& eventLinker)
{
    // The type each linked variable got from the first graph that linked it in this call.
    std::vector<int> variableTypes;
    for (hkbBehaviorGraph* graph : graphs)
    {
        hkbBehaviorGraphData const& data = graph->getData();
        for (int i = 0; i < data.getNumEvents(); ++i)
            graph->getEventIdMap().add(i, eventLinker.link(data.getEventName(i)));
        for (int i = 0; i < data.getNumAttributes(); ++i)
            graph->getAttributeIdMap().add(i, attributeLinker.link(data.getAttributeName(i)));
        for (int i = 0; i < data.getNumVariables(); ++i)
        {
            int const external = variableLinker.link(data.getVariableName(i));
            auto const slot = static_cast<std::size_t>(external);
            if (variableTypes.size() <= slot)
                variableTypes.resize(slot + 1, -1);
            if (variableTypes[slot] < 0)
                variableTypes[slot] = data.getVariableType(i);
            // The name already has its linker id here; skipping the add only keeps this graph's
            // variable out of its map, so values of another type are not exchanged through it.
            if (variableTypes[slot] != data.getVariableType(i))
            {
                std::fprintf(stderr, "hkbBehaviorLinkingUtils: variable '%s' of graph '%s' has another type than where it was first linked; left unlinked\n",
                             data.getVariableName(i).c_str(), graph->getName().c_str());
                continue;
            }
            graph->getVariableIdMap().add(i, external);
        }
    }
}

void hkbBehaviorLinkingUtils::addGlobalTransitionEventsToParentStateMachine(std::vector<hkbBehaviorGraph*> const& graphs)
{
    for (hkbBehaviorGraph* graph : graphs)
    {
        std::vector<hkbGenerator*> nodes;
        // Leaf first matters: a child machine has already taken in its own children's wildcards
        // when its parent copies from it.
        hkbUtils::collectNodesLeafFirst(graph->getRootGenerator(), 0, nodes);
        for (hkbGenerator* node : nodes)
            if (auto* machine = dynamic_cast<hkbStateMachine*>(node))
                addGlobalTransitionEvents(*machine);
    }
}

void hkbBehaviorLinkingUtils::addGlobalTransitionEvents(hkbStateMachine& parent)
{
    // Additions wait here until every state is scanned, so the parent's list stays unchanged
    // during the search.
    std::vector<hkbStateMachine::TransitionInfo> added;
    for (hkbStateMachine::StateInfo const& state : parent.getStates())
    {
        // Fresh for each state, so a machine shared by two states is found under both.
        std::vector<hkbGenerator*> visited;
        std::vector<hkbStateMachine*> children;
        collectNearestStateMachines(state.m_generator, visited, children);
        // The transition is a copy, as its target is rewritten below. If state 2 holds a child
        // with a wildcard on event 7, the parent gains event 7 into state 2; a later state
        // offering event 7 is skipped.
        for (hkbStateMachine* child : children)
            for (hkbStateMachine::TransitionInfo transition : child->getWildcardTransitions())
            {
                auto const sameEvent = [&](hkbStateMachine::TransitionInfo const& t) { return t.m_eventId == transition.m_eventId; };
                if (std::any_of(parent.getWildcardTransitions().begin(), parent.getWildcardTransitions().end(), sameEvent) ||
                    std::any_of(added.begin(), added.end(), sameEvent))
                    continue;
                transition.m_toStateId = state.m_stateId;
                added.push_back(transition);
            }
    }
    for (hkbStateMachine::TransitionInfo const& transition : added)
        parent.addWildcardTransition(transition);
}

void hkbBehaviorLinkingUtils::collectNearestStateMachines(hkbGenerator* node, std::vector<hkbGenerator*>& visited,
                                                          std::vector<hkbStateMachine*>& out)
{
    // A node reachable by several paths is searched once, which also ends the recursion on a
    // cycle.
    if (std::find(visited.begin(), visited.end(), node) != visited.end())
        return;
    visited.push_back(node);
    if (auto* machine = dynamic_cast<hkbStateMachine*>(node))
    {
        out.push_back(machine);
        // Stops here: machines further down are this one's to handle.
        return;
    }
    hkbGenerator::ChildrenInfo children;
    node->getChildren(0, children);
    for (int i = 0; i < children.getSize(); ++i)
        collectNearestStateMachines(children.getGenerator(i), visited, out);
}
