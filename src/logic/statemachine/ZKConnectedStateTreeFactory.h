#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/statemachine/ZKConnectedStateBuilder.h"
#include "property/value/IZKPropertyMap.h"

class IZKErrorHandler;
class IZKStateActionFactory;
class IZKStateTransitionFactory;

// Builds a state tree from its description. A tree the iterator could not run (a state with
// children but no start child, a transition on the root or to a state that is no sibling, a missing
// extra-data entry, a state whose action or a transition whose test cannot be made) is reported,
// naming the state, and not built.
class ZKConnectedStateTreeFactory : public ZKConnectedStateBuilder
{
public:
    ZKConnectedStateTreeFactory(IZKStateTransitionFactory& transitions, IZKStateActionFactory& actions,
                                IZKErrorHandler& errors)
        : mTransitions(transitions), mActions(actions), mErrors(errors)
    {
    }

    // The root, owned by the caller; null for a malformed tree.
    ZKConnectedState* createStateTree(ZKURefCountedPtr<IZKPropertyMap> map);

private:
    bool depthFirstCreate(ZKURefCountedPtr<IZKPropertyMap> const& map);
    bool addChildren(IZKPropertyMap const& map);
    bool addTransitions(IZKPropertyMap const& map);
    // Every transition below the root leads to a sibling of its state, or to the state itself.
    bool checkTargets(ZKConnectedState const& parent);
    bool fail(char const* what, ZKIdentifier const& state);

    IZKStateTransitionFactory& mTransitions;
    IZKStateActionFactory& mActions;
    IZKErrorHandler& mErrors;
    ZKURefCountedPtr<IZKPropertyMap> mExtraData;
};
