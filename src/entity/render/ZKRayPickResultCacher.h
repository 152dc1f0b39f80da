#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "entity/ZKCacheable.h"
#include "entity/render/IZKEntityRayPicker.h"
#include "render/ZKRCollisionResult.h"

// Answers ray tests from the last answer of the picker it wraps, asking that picker again only
// once its cacheable has been marked dirty (by a scheduler, one picker per step). Between two
// refreshes every test gets the same answer and hit data, whatever ray it gives.
class ZKRayPickResultCacher : public IZKEntityRayPicker
{
public:
    ZKRayPickResultCacher(ZKURefCountedPtr<IZKEntityRayPicker> picker,
                          ZKURefCountedPtr<ZKCacheable> cacheable);
    ZKRayPickResultCacher(ZKRayPickResultCacher const&) = delete;
    ZKRayPickResultCacher& operator=(ZKRayPickResultCacher const&) = delete;

    // False, result untouched, without a target. Otherwise the cached answer, refreshed first with
    // this ray when dirty; result receives the cached outputs it asks for.
    bool intersectRay(ZKULineSegment const& segment, ZKRCollisionResult& result) const override;
    // A null target answers false at once; any other waits for the next refresh.
    void setTargetEntity(IZKEntity* entity) override;
    void markDirty();

private:
    void resetCache() const;

    ZKURefCountedPtr<IZKEntityRayPicker> mPicker;
    mutable bool mCachedAnswer = false;
    ZKURefCountedPtr<ZKCacheable> mCacheable;
    mutable ZKUVector3 mHitPoint;
    mutable ZKUVector3 mHitNormal;
    mutable ZKUVector2 mTexCoord0;
    mutable ZKUVector2 mTexCoord1;
    // Its outputs point at the fields above.
    mutable ZKRCollisionResult mCachedResult;
    bool mHasTarget = false;
};
