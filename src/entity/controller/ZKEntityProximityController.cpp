/*
 * Scans a cache of candidates for the nearest one inside a band around its entity. Distances are
 * compared squared, which spares the square roots, so the constructor squares both radii. Each
 * search starts from the null handle, so an old result does not survive it.
 */
#include "entity/controller/ZKEntityProximityController.h"

#include "core/math/ZKUTransform.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityTypeCache.h"

ZKEntityProximityController::ZKEntityProximityController(IZKUMessageHandler& handler, unsigned int id,
                                                         ZKEntityHandle& entity,
                                                         IZKEntityTypeCache& candidates, float maxDistance,
                                                         float minDistance)
    : ZKController(handler, id), mEntity(entity), mOuterBound(maxDistance * maxDistance),
      mInnerBound(minDistance * minDistance), mCandidates(candidates), mClosest(ZKEntityHandle::Null)
{
}

void ZKEntityProximityController::findClosestEntity()
{
    mClosest = ZKEntityHandle::Null;
    IZKEntity const* const self = mEntity.getConst();
    if (self == nullptr)
    {
        return;
    }
    float best = mOuterBound;
    ZKUVector3 const p = self->getWorldTransform().getTranslation();
    for (unsigned long i = 0; i < mCandidates.size(); ++i)
    {
        ZKEntityHandle candidate = mCandidates[i];
        IZKEntity const* const other = candidate.getConst();
        if (other == nullptr)
        {
            continue;
        }
        float const d = (p - other->getWorldTransform().getTranslation()).lengthSqr();
        // Radii of 2 and 10 give bounds of 4 and 100, and a candidate at exactly 2 or 10 is left
        // out. With an inner radius of 0 the entity itself, at distance 0, is left out too.
        if (d > mInnerBound && d < best)
        {
            best = d;
            mClosest = candidate;
        }
    }
}
