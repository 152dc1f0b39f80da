#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKErrorHandler;
class IZKGameStateTracker;
class IZKPropertyMap;
class IZKUGUIDGenerator;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKATaskSystem;
class ZKEntityHandle;
class ZKObserverStateMachine;
class ZKStateMachinePriorityController;
class ZKUResourceName;

// Makes an animal's magic-moment controller with the trees its description lists under
// "MagicMomentTaskData", each loaded as an observer state machine bound to the animal. A tree that
// does not load, or has no root state to run, is reported and left out.
class ZKStateMachinePriorityControllerFactory
{
public:
    ZKStateMachinePriorityControllerFactory(ZKATaskSystem& taskSystem, IZKUGUIDGenerator& guidGenerator,
                                            IZKGameStateTracker& globalTracker,
                                            IZKUResourceManager& resources, IZKErrorHandler& errors);

    // Owned by the caller.
    ZKStateMachinePriorityController* createController(IZKUMessageHandler& messageHandler,
                                                       ZKEntityHandle const& entity,
                                                       ZKURefCountedPtr<IZKPropertyMap> description);
    // Entered once already: the root's enter action runs again when its iterator is made. Owned by
    // the caller; null, reported, when the tree does not load or has no root state.
    ZKObserverStateMachine* loadStateTree(ZKUResourceName const& resourceName, ZKEntityHandle const& entity);

private:
    void report(char const* what, ZKUResourceName const& resourceName);

    ZKATaskSystem& mTaskSystem;
    IZKUGUIDGenerator& mGUIDGenerator;
    IZKGameStateTracker& mGlobalTracker;
    IZKUResourceManager& mResources;
    IZKErrorHandler& mErrors;
};
