#pragma once
#include <vector>

class hkbBehaviorGraph;
class hkbGenerator;
class hkbStateMachine;
class hkbSymbolLinker;

// Joins the graphs a character loads into one set of symbols.
class hkbBehaviorLinkingUtils
{
public:
    // Gives every graph's attributes, variables and events the ids of their names in the linkers
    // (the graphs' symbol-id maps). A variable whose name an earlier graph linked with another type
    // is reported and left unlinked.
    static void linkBehaviors(std::vector<hkbBehaviorGraph*> const& graphs, hkbSymbolLinker& attributeLinker,
                              hkbSymbolLinker& variableLinker, hkbSymbolLinker& eventLinker);

    // A state machine's wildcard transitions are global: each becomes a wildcard transition of the
    // nearest state machine above it, into the state that holds it (unless that one already has a
    // wildcard on the event), so the event reaches it from anywhere. Innermost first, so they
    // climb all the way up.
    static void addGlobalTransitionEventsToParentStateMachine(std::vector<hkbBehaviorGraph*> const& graphs);

private:
    static void addGlobalTransitionEvents(hkbStateMachine& parent);
    static void collectNearestStateMachines(hkbGenerator* node, std::vector<hkbGenerator*>& visited,
                                            std::vector<hkbStateMachine*>& out);
};
