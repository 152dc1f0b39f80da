#pragma once
#include "entity/ZKInstanceCappedEntitySelector.h"

// Finds the oldest spawned object; of equal times the first met.
class ZKLowestSpawnedObjectSelector : public ZKInstanceCappedEntitySelector
{
public:
    bool evaluate(ZKSpawnedObjectHandle const& handle) override
    {
        return getFoundHandle().object == nullptr || handle.spawnTime < getFoundHandle().spawnTime;
    }
};
