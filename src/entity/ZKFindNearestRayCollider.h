#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKULineSegment.h"
#include "physics/IZKWorldRayCast.h"

class IZKEntity;
class IZKEntityMgr;

// One search of the physics world along a ray for the nearest body whose entity still lives. Made
// on the stack for that search.
class ZKFindNearestRayCollider
{
public:
    // The ray runs from the segment's origin along its direction for length.
    ZKFindNearestRayCollider(ZKULineSegment const& segment, float length, IZKWorldRayCast const& rayCast,
                             IZKEntityMgr* manager);
    virtual ~ZKFindNearestRayCollider() = default;

    // Casts on the layer into hits (emptied first); true when a hit's entity is accepted, which
    // then is the found entity with its hit value and normal.
    bool searchForNearestEntities(eZKCollisionLayer layer, IZKWorldRayCast::Hits& hits);
    // Whether the entity may be the found one: every live entity may.
    bool passesRestrictions(IZKEntity& entity) const;

    ZKEntityHandle const& getFoundEntity() const { return mFoundEntity; }
    // The fraction of the ray at which the found entity was hit.
    float getHitValue() const { return mHitValue; }
    ZKUVector3 const& getHitNormal() const { return mHitNormal; }

private:
    ZKUVector3 mOrigin;
    ZKUVector3 mDelta;
    ZKUVector3 mDirection;
    float mLength;
    ZKUVector3 mHitNormal;
    ZKEntityHandle mFoundEntity;
    float mHitValue = 0.0f;
    IZKWorldRayCast const& mRayCast;
};
