/*
 * Overwrites a graph int, or reads it, adds and writes it back.
 */
#include "logic/rules/ZKSetHavokIntAction.h"

void ZKSetHavokIntAction::act(IZKBehaviorComponent& graph, ZKStringToken const& name)
{
    if (!mAdd)
    {
        graph.setVariableValueInt(name, mValue);
        return;
    }
    int current = 0;
    // With 5 stored and a value of -2, 3 is written.
    if (graph.getVariableValueInt(name, current))
    {
        graph.setVariableValueInt(name, current + mValue);
    }
}
