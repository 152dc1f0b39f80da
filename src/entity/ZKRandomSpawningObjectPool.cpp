/*
 * Draws one map from a candidate list and hands it to an inner pool, which does the spawning and
 * applies the limit.
 */
#include "entity/ZKRandomSpawningObjectPool.h"

#include "core/math/IZKURandom.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <utility>

ZKRandomSpawningObjectPool::ZKRandomSpawningObjectPool(IZKUMessageHandler& handler, IZKURandom const& random,
                                                       IZKSettingManager const& settings,
                                                       IZKUTimekeeper const& time, unsigned long maxSpawns,
                                                       ZKURefCountedPtr<IZKPropertyVector> candidates)
    : mRandom(random), mCandidates(std::move(candidates)), mPool(handler, settings, time, maxSpawns)
{
}

IZKEntity* ZKRandomSpawningObjectPool::spawnObject(ZKUTransform const* transform)
{
    // Checked before the draw, since an empty list has no index to pick.
    if (!mCandidates || mCandidates->size() == 0)
    {
        return nullptr;
    }
    int const index = mRandom.getRandomInteger(0, static_cast<int>(mCandidates->size()));
    // The inner pool writes a given transform into this map before it creates the entity.
    ZKURefCountedPtr<IZKPropertyMap> candidate(*mCandidates->at(static_cast<unsigned long>(index)));
    return mPool.spawnObject(candidate, transform);
}
