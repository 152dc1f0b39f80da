#pragma once
#include "physics/IZKWorldRayCast.h"
#include "physkit/hkpAllRayHitCollector.h"
#include "physkit/hkpClosestRayHitCollector.h"

class IZKEntityMgr;
class ZKHavokRayPickedBodyInfoCache;
class hkpWorld;

// Ray casts against the bodies of the physics world, on a collision layer. A hit counts when its
// body belongs to a live entity or has a surface type; the entity comes from the body's owner
// property. All hits are sorted: movable bodies first, then bodies of neither kind, then fixed
// ones; fixed bodies facing the ray more directly first; otherwise the nearer first.
//
// Its owner (the setting) makes it over the physics world's kit world, the setting's entity
// manager and its picked-body cache once the setting loads, empties the cache once a frame, and
// destroys it before any of them. Without a cache hits carry no body record. A ray of zero length
// hits nothing.
class ZKHavokWorldRayCast : public IZKWorldRayCast
{
public:
    ZKHavokWorldRayCast(hkpWorld& world, IZKEntityMgr const& entities,
                        ZKHavokRayPickedBodyInfoCache* cache = nullptr)
        : mWorld(world), mEntities(entities), mpCache(cache)
    {
    }

    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                 ZKRayPickOutput& hit) const override;
    // True when the kit hit anything, even when no hit counted.
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                 Hits* hits) const override;
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to, float& fraction,
                 ZKUVector3& normal) const override;

    // Whether a comes before b; a strict weak ordering. d is the ray's direction.
    static bool sortsBefore(ZKRayPickOutput const& a, ZKRayPickOutput const& b, ZKUVector3 const& d);
    static void sortOutput(Hits& hits, ZKUVector3 const& d);

private:
    // The hit as an output; false when it does not count.
    bool addHitEntity(hkpWorldRayCastOutput const& kitHit, ZKUVector3 const& from, ZKUVector3 const& to,
                      ZKRayPickOutput& out) const;
    void cast(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
              hkpRayHitCollector& collector) const;

    hkpWorld& mWorld;
    IZKEntityMgr const& mEntities;
    ZKHavokRayPickedBodyInfoCache* mpCache;
    // Reused by every cast, so a cast allocates nothing for up to 8 hits.
    mutable hkpAllRayHitCollector mAllHits;
    mutable hkpClosestRayHitCollector mClosestHit;
};
