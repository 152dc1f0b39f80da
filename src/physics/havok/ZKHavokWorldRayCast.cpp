/*
 * Casts rays through the kit world and turns kit hits into the engine's pick records. Each castRay
 * form refuses a zero-length ray, resets a collector and runs cast. The list and single-hit forms
 * pass hits through addHitEntity, and the list form then sorts them; the fraction form reads the
 * kit's hits directly. The collectors are shared members, so casts on one object must not overlap.
 */
#include "physics/havok/ZKHavokWorldRayCast.h"

#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokRayPickedBodyInfoCache.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldObject.h"
#include "physkit/hkpWorldRayCastInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

void ZKHavokWorldRayCast::cast(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                               hkpRayHitCollector& collector) const
{
    hkpWorldRayCastInput input;
    input.m_from = ZKHavokUtil::toKit(from);
    input.m_to = ZKHavokUtil::toKit(to);
    input.m_filterInfo = static_cast<hkUint32>(layer);
    input.m_enableShapeCollectionFilter = false;
    mWorld.castRay(input, collector);
}

bool ZKHavokWorldRayCast::castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                                  Hits* hits) const
{
    if ((to - from).lengthSqr() == 0.0f)
    {
        return false;
    }
    mAllHits.reset();
    cast(layer, from, to, mAllHits);
    // The list is not cleared: new hits are appended, and the sort covers entries the caller
    // already had.
    if (hits != nullptr)
    {
        for (int i = 0; i < mAllHits.getNumHits(); ++i)
        {
            ZKRayPickOutput out;
            if (addHitEntity(mAllHits.getHit(i), from, to, out))
            {
                hits->push_back(out);
            }
        }
        sortOutput(*hits, to - from);
    }
    return mAllHits.getNumHits() > 0;
}

bool ZKHavokWorldRayCast::castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                                  ZKRayPickOutput& hit) const
{
    if ((to - from).lengthSqr() == 0.0f)
    {
        return false;
    }
    mClosestHit.reset();
    cast(layer, from, to, mClosestHit);
    // Only the nearest kit hit is tried. If it does not count, the result is false even when a
    // farther one would, and hit keeps its old value.
    return mClosestHit.hasHit() && addHitEntity(mClosestHit.getHit(), from, to, hit);
}

bool ZKHavokWorldRayCast::castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                                  float& fraction, ZKUVector3& normal) const
{
    if ((to - from).lengthSqr() == 0.0f)
    {
        return false;
    }
    mAllHits.reset();
    cast(layer, from, to, mAllHits);
    // Any kit hit will do here, with no entity or surface check. The strict comparison below keeps
    // the earlier of two equal fractions, and a miss leaves fraction and normal untouched.
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < mAllHits.getNumHits(); ++i)
    {
        hkpWorldRayCastOutput const& kitHit = mAllHits.getHit(i);
        if (kitHit.m_hitFraction < best)
        {
            best = kitHit.m_hitFraction;
            normal = ZKHavokUtil::toEngine(kitHit.m_normal);
        }
    }
    if (mAllHits.getNumHits() == 0)
    {
        return false;
    }
    fraction = best;
    return true;
}

bool ZKHavokWorldRayCast::addHitEntity(hkpWorldRayCastOutput const& kitHit, ZKUVector3 const& from,
                                       ZKUVector3 const& to, ZKRayPickOutput& out) const
{
    hkpWorldObject const* const body =
        kitHit.m_rootCollidable != nullptr ? kitHit.m_rootCollidable->getOwner() : nullptr;
    // Phantoms stop here, which is what allows the cast to hkpRigidBody further down.
    if (body == nullptr || body->getObjectType() != hkpWorldObject::OBJECT_ENTITY)
    {
        return false;
    }
    unsigned int const guid = ZKHavokUtil::ownerGUID(*body);
    IZKEntity* const entity = guid != 0 ? mEntities.getEntityByGUID(guid) : nullptr;
    unsigned int const surfaceType =
        static_cast<unsigned int>(ZKHavokUtil::intProperty(*body, kSurfaceTypeProperty));
    // An ownerless body with surface type 3 passes with an empty handle; with type 0 it is dropped
    // before out is written.
    if (entity == nullptr && surfaceType == 0)
    {
        return false;
    }
    out.entity = entity != nullptr ? ZKEntityHandle(entity, &mEntities) : ZKEntityHandle();
    out.fraction = kitHit.m_hitFraction;
    // The fraction runs along the ray: 0.25 from (0, 0, 0) to (8, 0, 0) gives (2, 0, 0).
    out.position = from + (to - from) * kitHit.m_hitFraction;
    out.normal = ZKHavokUtil::toEngine(kitHit.m_normal);
    out.surfaceType = surfaceType;
    out.surfaceSound = static_cast<unsigned int>(ZKHavokUtil::intProperty(*body, kSurfaceSoundProperty));
    // Fixed is tested first, so a body with both properties counts as fixed.
    out.bodyKind = body->hasProperty(kFixedBodyProperty)     ? ZKRayPickOutput::kBodyFixed
                   : body->hasProperty(kMovableBodyProperty) ? ZKRayPickOutput::kBodyMovable
                                                             : ZKRayPickOutput::kBodyOther;
    // A record is made only once the hit counts, so rejected hits add nothing to the cache.
    out.bodyInfo = mpCache != nullptr ? mpCache->getNewInfo(kitHit.m_rootCollidable->getShape(),
                                                            static_cast<hkpRigidBody const*>(body))
                                      : nullptr;
    return true;
}

bool ZKHavokWorldRayCast::sortsBefore(ZKRayPickOutput const& a, ZKRayPickOutput const& b, ZKUVector3 const& d)
{
    // The lower rank comes first, so a movable body at fraction 0.9 goes before a fixed one at
    // 0.1.
    auto rank = [](int kind)
    { return kind == ZKRayPickOutput::kBodyMovable ? 0 : (kind == ZKRayPickOutput::kBodyFixed ? 2 : 1); };
    int const rankA = rank(a.bodyKind);
    int const rankB = rank(b.bodyKind);
    if (rankA != rankB)
    {
        return rankA < rankB;
    }
    if (a.bodyKind == ZKRayPickOutput::kBodyFixed)
    {
        // The sign is dropped, and d need not be a unit vector as it scales both sides alike. For
        // d (0, 0, 10), normal (0, 0, -1) gives 10 and (0.6, 0, -0.8) gives 8, so the first wins
        // even if farther.
        float const facingA = std::fabs(a.normal.dot(d));
        float const facingB = std::fabs(b.normal.dot(d));
        if (facingA != facingB)
        {
            return facingA > facingB;
        }
    }
    return a.fraction < b.fraction;
}

void ZKHavokWorldRayCast::sortOutput(Hits& hits, ZKUVector3 const& d)
{
    // A stable insertion sort: the lists are short, and unlike the library's stable sort it takes
    // no buffer from the heap.
    for (std::size_t i = 1; i < hits.size(); ++i)
    {
        // Copied out because the shifting below overwrites this slot.
        ZKRayPickOutput moving = hits[i];
        std::size_t j = i;
        // Stops at the first entry that moving does not sort before, so equal hits keep their
        // order. For two movable hits at 0.5 and 0.2, the 0.5 shifts right and the 0.2 lands at
        // index 0.
        for (; j > 0 && sortsBefore(moving, hits[j - 1], d); --j)
        {
            hits[j] = hits[j - 1];
        }
        hits[j] = moving;
    }
}
