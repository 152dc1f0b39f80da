#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/statemachine/ZKConnectedStateTreeFactory.h"
#include "logic/statemachine/ZKObserverStateActionFactory.h"
#include "logic/statemachine/ZKStateTransitionFactory.h"
#include "property/value/IZKPropertyMap.h"

class IZKComparisonFactoryManager;
class IZKErrorHandler;
class ZKObserverStateMachine;

// Builds observer state machines from state-tree descriptions.
class ZKObserverStateMachineFactory
{
public:
    ZKObserverStateMachineFactory(IZKChangeManager& changeManager, IZKActionFactoryManager& actions,
                                  IZKComparisonFactoryManager& comparisons,
                                  ZKEntityDataSourceRegistry const& registry, IZKErrorHandler& errors)
        : mTransitions(comparisons), mActions(changeManager, actions, registry),
          mTrees(mTransitions, mActions, errors)
    {
    }

    // A new machine the caller owns; a malformed tree gives a machine without root (reported).
    ZKObserverStateMachine* createStateMachine(ZKURefCountedPtr<IZKPropertyMap> map);

private:
    ZKStateTransitionFactory mTransitions;
    ZKObserverStateActionFactory mActions;
    ZKConnectedStateTreeFactory mTrees;
};
