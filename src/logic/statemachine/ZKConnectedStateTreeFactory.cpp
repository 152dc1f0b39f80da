/*
 * Walks a nested description recursively and builds the tree on the inherited stack. For each
 * state it makes the action, opens the state, adds its children and then its transitions, checks
 * the start child and closes it. A failure travels up as false and leaves the open states on the
 * stack for createStateTree to delete. Transition targets are checked once the whole tree stands,
 * because a transition may name a sibling that is built later.
 */
#include "logic/statemachine/ZKConnectedStateTreeFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "logic/statemachine/IZKStateActionFactory.h"
#include "logic/statemachine/IZKStateTransition.h"
#include "logic/statemachine/IZKStateTransitionFactory.h"
#include "logic/statemachine/ZKConnectedState.h"
#include "logic/statemachine/ZKStateTreeLogger.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <string>

ZKConnectedState* ZKConnectedStateTreeFactory::createStateTree(ZKURefCountedPtr<IZKPropertyMap> map)
{
    // Set before the walk, since actions, transitions and child references at every depth draw on
    // it.
    mExtraData = map ? map->getPropertyMap(kExtraDataToken, nullptr) : nullptr;
    ZKConnectedState* root = nullptr;
    if (map && depthFirstCreate(map))
    {
        root = getResult();
    }
    else if (!mStack.empty())
    {
        // The outermost open state owns the others.
        delete mStack.front();
    }
    // Needed after a failure, when the stack still points at the states just deleted; after a
    // success it is already empty.
    mStack.clear();
    if (root != nullptr && !root->getTransitions().empty())
    {
        fail("the root has transitions", root->getId());
    }
    // The root's transitions are tested again because the block above only reports them, and
    // checkTargets looks only at those of children.
    if (root != nullptr && (!root->getTransitions().empty() || !checkTargets(*root)))
    {
        delete root;
        return nullptr;
    }
    if (root != nullptr)
    {
        ZKStateTreeLogger().dumpStateTreeToLog(*root);
    }
    return root;
}

bool ZKConnectedStateTreeFactory::depthFirstCreate(ZKURefCountedPtr<IZKPropertyMap> const& map)
{
    ZKIdentifier const id =
        map->getPropertyConst<ZKIdentifier>(kStateIDToken, ZKIdentifier::sInvalidIdentifier);
    ZKIdentifier const startChildId(map->getStringToken(kStartStateIDToken, ZKStringToken()));
    IZKStateAction* const action = mActions.createStateAction(map, mExtraData);
    // No state is open for this description yet, so the top of the stack is still the parent.
    if (action == nullptr)
    {
        return fail("its enter, update and exit actions cannot all be made", id);
    }
    buildState(id, action, startChildId);
    if (!addChildren(*map) || !addTransitions(*map))
    {
        return false;
    }
    // Each child has closed itself by now, so the top is this state again.
    ZKConnectedState const& state = *mStack.back();
    if (!state.getChildren().empty() && state.getStartChild() == nullptr)
    {
        return fail("it has children but none is its start child", id);
    }
    closeState();
    return true;
}

bool ZKConnectedStateTreeFactory::addChildren(IZKPropertyMap const& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const children = map.getPropertyVector(kStateListToken, nullptr);
    // A state without a list is a leaf, not an error.
    if (!children)
    {
        return true;
    }
    for (PropertyTypeValuePair const& element : *children)
    {
        auto const* const entry =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        ZKURefCountedPtr<IZKPropertyMap> child = entry != nullptr ? *entry : nullptr;
        ZKPropertyKey const* const reference =
            child ? child->getPropertyPointerConst<ZKPropertyKey>(kActiveStateReferenceToken) : nullptr;
        // With extra data present, a reference replaces the child by the entry it names there.
        // Without extra data the child's own map is used, even if it holds a reference.
        if (mExtraData && reference != nullptr)
        {
            child = mExtraData->getPropertyMap(*reference, nullptr);
        }
        if (!child)
        {
            return fail("a child names no state description", mStack.back()->getId());
        }
        // The inner call has already reported the cause, so the failure is only passed up.
        if (!depthFirstCreate(child))
        {
            return false;
        }
    }
    return true;
}

bool ZKConnectedStateTreeFactory::addTransitions(IZKPropertyMap const& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const transitions =
        map.getPropertyVector(kTransitionListToken, nullptr);
    if (!transitions)
    {
        return true;
    }
    for (PropertyTypeValuePair const& element : *transitions)
    {
        auto const* const entry =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        // An element that is not a map, or holds a null one, counts as a transition that cannot be
        // made and rejects the whole tree.
        IZKStateTransition* const transition =
            entry != nullptr && *entry ? mTransitions.createTransition(*entry, mExtraData) : nullptr;
        if (transition == nullptr)
        {
            return fail("a transition's condition cannot be made", mStack.back()->getId());
        }
        addTransition(transition);
    }
    return true;
}

bool ZKConnectedStateTreeFactory::checkTargets(ZKConnectedState const& parent)
{
    for (ZKConnectedState::Child const& child : parent.getChildren())
    {
        for (IZKStateTransition const* transition : child.second->getTransitions())
        {
            // With siblings A and B, a transition of A to A or B passes; one to C, found only
            // among the children of B, fails.
            if (transition->getStateID() != child.first &&
                parent.findChild(transition->getStateID()) == nullptr)
            {
                return fail("a transition leads to a state that is not its sibling", child.first);
            }
        }
        if (!checkTargets(*child.second))
        {
            return false;
        }
    }
    return true;
}

// Returns false in every case, so a caller can report and fail in one statement.
bool ZKConnectedStateTreeFactory::fail(char const* what, ZKIdentifier const& state)
{
    std::string const text = std::string("State tree rejected: state \"") +
                             state.getToken().getStr().c_str() + "\": " + what + ".";
    mErrors.report(text.c_str());
    return false;
}
