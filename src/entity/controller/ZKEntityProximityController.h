#pragma once
#include "core/math/ZKEntityHandle.h"
#include "entity/ZKController.h"

class IZKEntityTypeCache;

// Finds, at each update, the entity of a type cache nearest to its own entity strictly inside a
// distance band: farther than the inner radius and nearer than the outer one. Of two at the same
// distance the one earlier in the cache wins. Its owner updates it; it is never given to the
// controller manager.
class ZKEntityProximityController final : public ZKController
{
public:
    ZKEntityProximityController(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle& entity,
                                IZKEntityTypeCache& candidates, float maxDistance, float minDistance);

    void update() override { findClosestEntity(); }
    void findClosestEntity();
    // The result of the last search; the null handle when none was inside.
    ZKEntityHandle getClosestEntity() const { return mClosest; }
    bool hasClosestEntity() const { return mClosest.getGUID() != 0; }

private:
    ZKEntityHandle mEntity;
    float mOuterBound;
    float mInnerBound;
    IZKEntityTypeCache& mCandidates;
    ZKEntityHandle mClosest;
};
