#pragma once
#include "entity/ZKSpawningObjectPool.h"

class IZKURandom;

// A pool that spawns one of its candidate descriptions, chosen at random.
class ZKRandomSpawningObjectPool
{
public:
    ZKRandomSpawningObjectPool(IZKUMessageHandler& handler, IZKURandom const& random,
                               IZKSettingManager const& settings, IZKUTimekeeper const& time,
                               unsigned long maxSpawns, ZKURefCountedPtr<IZKPropertyVector> candidates);

    // Nothing without candidates.
    IZKEntity* spawnObject(ZKUTransform const* transform = nullptr);
    ZKSpawningObjectPool& getPool() { return mPool; }

private:
    IZKURandom const& mRandom;
    ZKURefCountedPtr<IZKPropertyVector> mCandidates;
    ZKSpawningObjectPool mPool;
};
