/*
 * Wraps the general action and comparison managers in versions tied to one entity and runs an
 * ordinary state machine factory on top of them. The wrappers live inside this object, so it must
 * exist while a machine is being built.
 */
#pragma once
#include "logic/rules/ZKEntityActionFactoryManager.h"
#include "logic/rules/ZKEntityComparisonFactoryManager.h"
#include "logic/statemachine/ZKObserverStateMachineFactory.h"
#include "property/value/IZKPropertyMap.h"

// Builds observer state machines whose actions and comparisons are bound to one entity.
class ZKEntityObserverStateMachineFactory
{
public:
    ZKEntityObserverStateMachineFactory(ZKEntityHandle const& entity, IZKChangeManager& changeManager,
                                        IZKActionFactoryManager& actions,
                                        IZKComparisonFactoryManager& comparisons,
                                        ZKEntityDataSourceRegistry const& registry, IZKErrorHandler& errors)
        : mActions(actions, entity), mComparisons(comparisons, entity),
          mFactory(changeManager, mActions, mComparisons, registry, errors)
    {
    }

    // Owned by the caller.
    ZKObserverStateMachine* createStateMachine(ZKURefCountedPtr<IZKPropertyMap> map)
    {
        return mFactory.createStateMachine(std::move(map));
    }

private:
    // The two managers must stay declared before mFactory: its constructor receives them by
    // reference, and members are built in declaration order.
    ZKEntityActionFactoryManager mActions;
    ZKEntityComparisonFactoryManager mComparisons;
    ZKObserverStateMachineFactory mFactory;
};
