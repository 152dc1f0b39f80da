/*
 * Casts one ray and walks its hits in the order the cast gives them, keeping the first whose
 * entity lives and is accepted.
 */
#include "entity/ZKFindNearestRayCollider.h"

ZKFindNearestRayCollider::ZKFindNearestRayCollider(ZKULineSegment const& segment, float length,
                                                   IZKWorldRayCast const& rayCast, IZKEntityMgr* manager)
    : mOrigin(segment.getOrigin()), mDelta(segment.getDelta()), mDirection(segment.getDirection()),
      mLength(length), mFoundEntity(0u, manager), mRayCast(rayCast)
{
}

bool ZKFindNearestRayCollider::searchForNearestEntities(eZKCollisionLayer layer, IZKWorldRayCast::Hits& hits)
{
    hits.clear();
    // An origin of (0, 1, 0) with direction (0, 0, 1) and length 5 ends the ray at (0, 1, 5).
    if (!mRayCast.castRay(layer, mOrigin, mOrigin + mDirection * mLength, &hits))
    {
        return false;
    }
    for (ZKRayPickOutput& hit : hits)
    {
        IZKEntity* const entity = hit.entity.operator->();
        if (entity != nullptr && passesRestrictions(*entity))
        {
            // Entity, fraction and normal are set together, and a search that fails leaves all
            // three as they were.
            mFoundEntity = hit.entity;
            mHitValue = hit.fraction;
            mHitNormal = hit.normal;
            return true;
        }
    }
    return false;
}

bool ZKFindNearestRayCollider::passesRestrictions(IZKEntity&) const
{
    return true;
}
