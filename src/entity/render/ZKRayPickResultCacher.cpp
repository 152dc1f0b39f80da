/*
 * Keeps one answer and one set of hit data, renewed by a dirty flag: the first test after
 * markDirty asks the wrapped picker, and later tests copy what it left.
 */
#include "entity/render/ZKRayPickResultCacher.h"

#include <limits>
#include <utility>

ZKRayPickResultCacher::ZKRayPickResultCacher(ZKURefCountedPtr<IZKEntityRayPicker> picker,
                                             ZKURefCountedPtr<ZKCacheable> cacheable)
    : mPicker(std::move(picker)), mCacheable(std::move(cacheable))
{
    // The picker writes through these pointers into this object's own fields; a memberwise copy
    // would still point into the original.
    mCachedResult.mpPosition = &mHitPoint;
    mCachedResult.mpNormal = &mHitNormal;
    mCachedResult.mpTexCoord0 = &mTexCoord0;
    mCachedResult.mpTexCoord1 = &mTexCoord1;
}

bool ZKRayPickResultCacher::intersectRay(ZKULineSegment const& segment, ZKRCollisionResult& result) const
{
    if (!mHasTarget)
    {
        return false;
    }
    if (mCacheable->isDirty())
    {
        mCacheable->clearDirty();
        // Without the reset, a miss could leave the previous hit's data beside a false answer.
        resetCache();
        mCachedAnswer = mPicker->intersectRay(segment, mCachedResult);
    }
    result.copyResult(mCachedResult);
    return mCachedAnswer;
}

void ZKRayPickResultCacher::setTargetEntity(IZKEntity* entity)
{
    mHasTarget = entity != nullptr;
    mPicker->setTargetEntity(entity);
}

void ZKRayPickResultCacher::markDirty()
{
    mCacheable->markDirty();
}

void ZKRayPickResultCacher::resetCache() const
{
    mHitPoint = ZKUVector3();
    mHitNormal = ZKUVector3();
    mTexCoord0 = ZKUVector2();
    mTexCoord1 = ZKUVector2();
    mCachedResult.mDistance = std::numeric_limits<float>::max();
}
