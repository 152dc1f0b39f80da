#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

class IZKEntity;

// Creates and removes entities while a setting runs.
class IQXDynamicEntityManager
{
public:
    virtual ~IQXDynamicEntityManager() = default;
    // A handle on no entity when nothing was made, or for a null description.
    virtual ZKEntityHandle spawnEntity(ZKURefCountedPtr<IZKPropertyMap> description) = 0;
    // Nothing for null.
    virtual void removeEntity(IZKEntity* entity) = 0;
};
