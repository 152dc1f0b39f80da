#pragma once
#include "ai/IJVRBehaviorStateFactory.h"
#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKErrorHandler;
class IZKResettableActionFactory;
class IZKUPropertyMapCache;
class JVRBehaviorState;
class ZKPropertyKey;
class ZKUTimekeeper;

// Builds behaviour states: "ControllerName", the three action lists "OnEnterVector",
// "OnUpdateVector" and "OnExitVector" (each element stamped with the animal and its variable
// table, then built by the resettable-action factory), and a private chain of parent states from
// "ParentController" descriptions in the property-map cache. A chain that comes back to a
// description already in it is cut there and reported.
class JVRBehaviorStateFactory final : public IJVRBehaviorStateFactory
{
public:
    JVRBehaviorStateFactory(IZKUPropertyMapCache& cache, ZKUTimekeeper const& timekeeper,
                            IZKResettableActionFactory& actions, IZKErrorHandler& errors)
        : mCache(cache), mTimekeeper(timekeeper), mActions(actions), mErrors(errors)
    {
    }

    IJVRBehaviorState* createController(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                                        IZKPropertyMap& variableTable) override;
    IJVRBehaviorState* createParent(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                                    IZKPropertyMap& variableTable) override;

private:
    void fill(JVRBehaviorState& state, ZKEntityHandle& entity, IZKPropertyMap const& description,
              ZKPropertyKey const& listKey, IZKPropertyMap& variableTable);
    // True when name is already in the chain being built.
    bool inChain(ZKUResourceName const& name) const;

    IZKUPropertyMapCache& mCache;
    ZKUTimekeeper const& mTimekeeper;
    IZKResettableActionFactory& mActions;
    IZKErrorHandler& mErrors;
    // The descriptions of the chain being built, the state's own first.
    std::vector<ZKUResourceName, ZKAllocator<ZKUResourceName, kAllocBucketGeneral>> mChain;
};
