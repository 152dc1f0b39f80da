#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUpdateable;
class ZKEntityHandle;

// Builds an animal's behaviour state machine from its "BehaviorControllerManagerDescription".
class IJVRBehaviorStateMachineFactory
{
public:
    virtual ~IJVRBehaviorStateMachineFactory() = default;
    // A new state machine the caller owns, or null.
    virtual IZKUpdateable* create(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description,
                                  IZKPropertyMap& variableTable) = 0;
};
