/*
 * Turns a collision message into a set of properties and runs an operator over them. The
 * one-argument overload finds which party is the entity and passes both on, own side first, with a
 * sign for the normal. The other overload applies the blocking time and the impact threshold, then
 * refills the one response map and hands it to the operator. Since the map is reused, values from
 * the last answered collision stay in it until they are overwritten.
 */
#include "entity/controller/ZKCollisionResponder.h"

#include "core/math/FloatEqual.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"

namespace
{
// The response map and the values first written into it.
constexpr eAllocBucket kAllocBucketResponse = kAllocBucketLoading;
} // namespace

ZKCollisionResponder::ZKCollisionResponder(ZKEntityHandle const& entity,
                                           ZKURefCountedPtr<IZKPropertyMapOperator> responses,
                                           IZKUTimekeeper const& timekeeper, float impactThreshold,
                                           float minimumBlockingTime,
                                           ZKURefCountedPtr<ZKSelectPropertyCopier> ours,
                                           ZKURefCountedPtr<ZKSelectPropertyCopier> theirs)
    : mEntity(entity), mResponseMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketResponse)),
      mResponses(std::move(responses)), mTimekeeper(timekeeper), mMinimumBlockingTime(minimumBlockingTime),
      mImpactThreshold(impactThreshold), mOurCopier(std::move(ours)), mTheirCopier(std::move(theirs))
{
    if (!mResponseMap)
    {
        return;
    }
    IZKEntity* const self = mEntity.operator->();
    // The entity and its GUID are written once, here; handleCollisionResponse does not set them
    // again.
    mResponseMap->setProperty(kEntityToken, self, kAllocBucketResponse);
    mResponseMap->setProperty(kGUIDToken, self != nullptr ? self->getId() : mEntity.getGUID(),
                              kAllocBucketResponse);
    mResponseMap->setProperty(kTransformToken, ZKUTransform::identity(), kAllocBucketResponse);
}

void ZKCollisionResponder::handleCollisionResponse(ZKUMsgCollision const& message)
{
    unsigned int const guid = mEntity.getGUID();
    // Collisions between other entities match neither branch and are ignored. The sign is 1 for
    // the first party and -1 for the second, so a normal of (0, 1, 0) becomes (0, -1, 0) when the
    // entity is second.
    if (message.getFirstParty().mEntity.getGUID() == guid)
    {
        handleCollisionResponse(message.getFirstParty(), message.getSecondParty(), 1.0f, message);
    }
    else if (message.getSecondParty().mEntity.getGUID() == guid)
    {
        handleCollisionResponse(message.getSecondParty(), message.getFirstParty(), -1.0f, message);
    }
}

void ZKCollisionResponder::handleCollisionResponse(ZKUMsgCollision::CollisionEntityData const& ours,
                                                   ZKUMsgCollision::CollisionEntityData const& theirs,
                                                   float sign, ZKUMsgCollision const& message)
{
    float const now = mTimekeeper.getTimeSinceStartup();
    // With a blocking time of 0.1 and a last start at 2.0, a collision at 2.05 is dropped and
    // leaves the start alone; one at 2.12 goes on and moves the start to 2.12.
    if (now - mLastResponseTime < mMinimumBlockingTime)
    {
        return;
    }
    // A collision too weak to answer still starts a new blocking time.
    mLastResponseTime = now;
    if (message.getImpact() < mImpactThreshold || !mResponseMap)
    {
        return;
    }
    ZKEntityHandle other = theirs.mEntity;
    IZKEntity* const them = other.getGUID() != 0 ? other.operator->() : nullptr;
    if (them == nullptr)
    {
        return;
    }
    IZKPropertyMap& map = *mResponseMap;
    map.setProperty(kCollidedEntityToken, other, kAllocBucketResponse);
    map.setProperty(kCollidedGUIDToken, them->getUnsignedInt(kGUIDToken, 0u), kAllocBucketResponse);
    // The reference points into the map, so updateCollisionTransform writes the frame in place and
    // no setProperty follows it.
    ZKUTransform& transform =
        map.getPropertyWithAdd(kTransformToken, ZKUTransform::identity(), kAllocBucketResponse);
    updateCollisionTransform(transform, sign, message);
    map.setProperty(kVelocityToken, ours.mLinearVelocity - theirs.mLinearVelocity, kAllocBucketResponse);
    map.setProperty(kImpactToken, message.getImpact(), kAllocBucketResponse);
    map.setProperty(kSurfaceTypeToken, theirs.mSurfaceType, kAllocBucketResponse);
    map.setProperty(kNormalToken, message.getNormal() * sign, kAllocBucketResponse);
    map.setProperty(kIsTriggerToken, message.isTrigger(), kAllocBucketResponse);
    // Both copiers are optional and run before the operator, so that it sees what they copied.
    if (mOurCopier)
    {
        if (IZKEntity* const self = mEntity.operator->())
        {
            mOurCopier->copySelectProperties(*self, map);
        }
    }
    if (mTheirCopier)
    {
        mTheirCopier->copySelectProperties(*them, map);
    }
    if (mResponses)
    {
        mResponses->operate(map);
    }
}

void ZKCollisionResponder::updateCollisionTransform(ZKUTransform& transform, float sign,
                                                    ZKUMsgCollision const& message)
{
    ZKUVector3 const n = message.getNormal() * sign;
    ZKUVector3 const& up = ZKUVector3::kVectorAxisY;
    // A normal along the Y axis makes the cross product below vanish and leaves no side direction,
    // so the frame is the identity, whose second column is that same axis.
    if (FloatEqual(n.x, up.x, kEpsilon) && FloatEqual(n.y, up.y, kEpsilon) && FloatEqual(n.z, up.z, kEpsilon))
    {
        transform.makeIdentity();
    }
    else
    {
        // For a normal of (1, 0, 0), side is (0, 0, 1) and the first column becomes (0, -1, 0).
        ZKUVector3 side = n.cross(up);
        side.safeNormalize();
        transform.setCol(0, n.cross(side));
        transform.setCol(1, n);
        transform.setCol(2, side);
    }
    // The translation comes after the branch because makeIdentity would reset it.
    transform.setTranslation(message.getContactPoint());
}
