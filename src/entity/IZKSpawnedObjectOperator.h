#pragma once
#include "entity/ZKSpawnedObjectHandle.h"

// Visits the spawned objects of a pool.
class IZKSpawnedObjectOperator
{
public:
    virtual ~IZKSpawnedObjectOperator() = default;
    virtual void operate(ZKSpawnedObjectHandle const& handle) = 0;
};
