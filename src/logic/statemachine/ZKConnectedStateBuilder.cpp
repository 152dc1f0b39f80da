/*
 * Keeps a stack of open states: building a state links it to the top and pushes it, closing pops
 * it. Adding a transition and closing both need an open state.
 */
#include "logic/statemachine/ZKConnectedStateBuilder.h"

#include "logic/statemachine/ZKConnectedState.h"

void ZKConnectedStateBuilder::buildState(ZKIdentifier const& id, IZKStateAction* action,
                                         ZKIdentifier const& startChildId)
{
    auto* const state = new ZKConnectedState(id, action, startChildId);
    if (!mStack.empty())
    {
        mStack.back()->addState(id, state);
    }
    mStack.push_back(state);
    mResult = state;
}

void ZKConnectedStateBuilder::addTransition(IZKStateTransition* transition)
{
    mStack.back()->addTransition(transition);
}

void ZKConnectedStateBuilder::closeState()
{
    // The root closes last, which leaves the whole tree as the result.
    mResult = mStack.back();
    mStack.pop_back();
}
