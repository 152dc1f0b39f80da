/*
 * Drives a state tree along one active path from the root to a leaf. An update looks for a
 * transition that holds, exits from the leaf up to and including the transition's owner, enters
 * the target and its start children, and updates the leaf reached. mVisited ends this loop and is
 * cleared after it, while mActivePath lasts between updates.
 */
#include "logic/statemachine/ZKStateMachineIterator.h"

#include "logic/statemachine/IZKStateTransition.h"
#include "logic/statemachine/ZKConnectedState.h"
#include "logic/statemachine/ZKStateMachineObserver.h"

#include <algorithm>

namespace
{
// Counts the states on the longest way down, this one included: 1 for a leaf, 2 for a state whose
// children are all leaves.
unsigned long depthOf(ZKConnectedState const& state)
{
    unsigned long deepest = 0;
    for (ZKConnectedState::Child const& child : state.getChildren())
    {
        deepest = std::max(deepest, depthOf(*child.second));
    }
    return deepest + 1;
}
} // namespace

ZKStateMachineIterator::ZKStateMachineIterator(ZKConnectedState& root)
{
    // The path never grows past the tree's depth, so steps need no memory.
    mActivePath.reserve(depthOf(root));
    enterStatesFromCurrentToLeaf(&root);
    mVisited.reserve(25);
}

ZKStateMachineIterator::~ZKStateMachineIterator()
{
    if (mObserver != nullptr)
    {
        mObserver->removeStateMachine(this);
    }
    for (ZKConnectedState* state : mActivePath)
    {
        state->onExit();
    }
}

void ZKStateMachineIterator::update()
{
    if (mActivePath.empty())
    {
        return;
    }
    // Marking the starting leaf lets a step without a transition end after one update. If leaf A
    // moves to B and B then stays, B is updated twice: the first visit of B is new, the second
    // ends the loop.
    visit(mActivePath.back());
    do
    {
        checkForTransition();
        if (mActivePath.empty())
        {
            break;
        }
        mActivePath.back()->onUpdate();
    } while (visit(mActivePath.back()));
    mVisited.clear();
}

bool ZKStateMachineIterator::visit(ZKConnectedState const* leaf)
{
    // The binary search relies on mVisited staying sorted, so a new leaf is inserted at the
    // position found.
    auto const at = std::lower_bound(mVisited.begin(), mVisited.end(), leaf);
    if (at != mVisited.end() && *at == leaf)
    {
        return false;
    }
    mVisited.insert(at, leaf);
    return true;
}

bool ZKStateMachineIterator::checkForTransition()
{
    // Levels run from the root down, so an outer state's transition wins over an inner one, and a
    // call takes at most one.
    for (unsigned long level = 0; level < mActivePath.size(); ++level)
    {
        for (IZKStateTransition* transition : mActivePath[level]->getTransitions())
        {
            if (!transition->evaluate())
            {
                continue;
            }
            // The owner leaves too. With the path root, A, A1 and a transition on A (level 1), A1
            // and then A exit, and the target is sought among root's children.
            exitStatesFromTopToCurrent(level);
            // The tree factory accepts no transition on the root and no target outside the
            // owner's siblings; a hand-built tree that breaks this stops at the parent (or, for
            // the root, with nothing active).
            if (!mActivePath.empty())
            {
                enterStatesFromCurrentToLeaf(mActivePath.back()->findChild(transition->getStateID()));
            }
            return true;
        }
    }
    return false;
}

void ZKStateMachineIterator::enterStatesFromCurrentToLeaf(ZKConnectedState* state)
{
    while (state != nullptr)
    {
        state->onEnter();
        mActivePath.push_back(state);
        state = state->getChildren().empty() ? nullptr : state->getStartChild();
    }
}

void ZKStateMachineIterator::exitStatesFromTopToCurrent(unsigned long level)
{
    while (mActivePath.size() > level)
    {
        mActivePath.back()->onExit();
        mActivePath.pop_back();
    }
}
