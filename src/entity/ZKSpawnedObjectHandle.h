#pragma once

// Names a spawned object by its spawn time and address; ordered by spawn time only.
struct ZKSpawnedObjectHandle
{
    float spawnTime = 0.0f;
    void const* object = nullptr;

    bool operator<(ZKSpawnedObjectHandle const& other) const { return spawnTime < other.spawnTime; }
};
