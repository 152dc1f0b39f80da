/*
 * Hands the stored graph and name to the derived class's act(), which can therefore take a graph
 * for granted. readGraph() fetches such a graph from a description.
 */
#include "logic/rules/ZKBehaviorGraphAction.h"

#include "logic/rules/ZKComparisonDescription.h"
#include "property/keys/ZKPropKeys.h"

void ZKBehaviorGraphAction::execute()
{
    if (mGraph)
    {
        act(*mGraph, mName);
    }
}

ZKURefCountedPtr<IZKBehaviorComponent> ZKBehaviorGraphAction::readGraph(IZKPropertyMap const& description)
{
    return ZKComparisonDescription::readEntityComponent<IZKBehaviorComponent>(description,
                                                                              kBehaviorComponentToken);
}
