/*
 * Implements a tree node that deletes its children, action and transitions with itself. Children
 * sit in a vector sorted by identifier, so adding and finding share one binary search. A state
 * without an action can still be entered, stepped and left; entering it just resets its
 * transitions.
 */
#include "logic/statemachine/ZKConnectedState.h"

#include "logic/statemachine/IZKStateAction.h"
#include "logic/statemachine/IZKStateTransition.h"
#include "logic/statemachine/ZKStateMachineIterator.h"

#include <algorithm>

namespace
{
bool lessById(ZKConnectedState::Child const& child, ZKIdentifier const& id)
{
    return child.first < id;
}
} // namespace

ZKConnectedState::~ZKConnectedState()
{
    for (Child const& child : mChildren)
    {
        delete child.second;
    }
    delete mAction;
    for (IZKStateTransition* transition : mTransitions)
    {
        delete transition;
    }
}

void ZKConnectedState::addState(ZKIdentifier const& id, ZKConnectedState* child)
{
    // The start child is recognised by identifier as it arrives. This also runs on a replacement,
    // so mStartChild never keeps pointing at the child deleted below.
    if (id == mStartChildId)
    {
        mStartChild = child;
    }
    // Finds the first child not less than id: with identifiers ordered 1, 3, adding 2 gives the
    // place of 3, and 2 goes in before it.
    auto const at = std::lower_bound(mChildren.begin(), mChildren.end(), id, lessById);
    if (at != mChildren.end() && at->first == id)
    {
        delete at->second;
        at->second = child;
        return;
    }
    mChildren.insert(at, Child(id, child));
}

ZKConnectedState* ZKConnectedState::findChild(ZKIdentifier const& id) const
{
    auto const at = std::lower_bound(mChildren.begin(), mChildren.end(), id, lessById);
    return at != mChildren.end() && at->first == id ? at->second : nullptr;
}

void ZKConnectedState::resetTransitions()
{
    for (IZKStateTransition* transition : mTransitions)
    {
        transition->reset();
    }
}

void ZKConnectedState::onEnter()
{
    resetTransitions();
    if (mAction != nullptr)
    {
        mAction->executeOnEnter();
    }
}

void ZKConnectedState::onUpdate()
{
    if (mAction != nullptr)
    {
        mAction->executeOnUpdate();
    }
}

void ZKConnectedState::onExit()
{
    if (mAction != nullptr)
    {
        mAction->executeOnExit();
    }
}

ZKStateMachineIterator* ZKConnectedState::createStateMachineIterator()
{
    return new ZKStateMachineIterator(*this);
}
