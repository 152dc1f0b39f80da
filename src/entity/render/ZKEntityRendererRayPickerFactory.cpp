/*
 * Builds a picker in layers: a plain model picker, a cacheable, and a cacher over both, which is
 * what the caller gets. The scheduler is given the cacheable alone and never sees the pickers.
 */
#include "entity/render/ZKEntityRendererRayPickerFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/render/ZKEntityRendererRayPicker.h"
#include "entity/render/ZKRayPickResultCacher.h"
#include "resource/ZKRoundRobinScheduler.h"

ZKURefCountedPtr<IZKEntityRayPicker>
ZKEntityRendererRayPickerFactory::createRayPicker(eZKCollisionLayer) const
{
    ZKURefCountedPtr<IZKEntityRayPicker> const picker(new (kAllocBucketGeneral)
                                                          ZKEntityRendererRayPicker(mViewRenderer));
    // The counted pointer keeps the cacheable alive until it has been both passed to the cacher
    // and registered.
    ZKURefCountedPtr<ZKCacheable> const cacheable(new (kAllocBucketGeneral) ZKCacheable());
    ZKURefCountedPtr<IZKEntityRayPicker> cacher(new (kAllocBucketGeneral)
                                                    ZKRayPickResultCacher(picker, cacheable));
    // Weakly: when the cacher dies, the cacheable dies with it and its turn is passed over.
    mScheduler.add(ZKUSafeHandledPtr<ZKCacheable>(cacheable.get()));
    return cacher;
}
