#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IJVRBehaviorState;
class IZKPropertyMap;
class ZKEntityHandle;

// Builds behaviour states from their descriptions.
class IJVRBehaviorStateFactory
{
public:
    virtual ~IJVRBehaviorStateFactory() = default;
    // A new state the caller owns, or null.
    virtual IJVRBehaviorState* createController(ZKEntityHandle& entity,
                                                ZKURefCountedPtr<IZKPropertyMap> description,
                                                IZKPropertyMap& variableTable) = 0;
    // The state of the description's "ParentController", or null.
    virtual IJVRBehaviorState* createParent(ZKEntityHandle& entity,
                                            ZKURefCountedPtr<IZKPropertyMap> description,
                                            IZKPropertyMap& variableTable) = 0;
};
