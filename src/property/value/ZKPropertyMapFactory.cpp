/*
 * Turns a bucket chosen at run time into one of two map classes whose entry bucket is fixed at
 * compile time, and lazily fills a static pointer with one empty map shared by every factory
 * object.
 */
#include "property/value/ZKPropertyMapFactory.h"

#include "property/value/ZKPropertyMapByAllocBucket.h"

ZKURefCountedPtr<IZKPropertyMap> ZKPropertyMapFactory::mEmptyPropertyMap;

IZKPropertyMap* ZKPropertyMapFactory::createPropertyMap(eAllocBucket bucket) const
{
    return createPropertyMap(ZKPropertyMapAccessorsWithoutMapImplementation::sPropertyMapGenericResourceName,
                             bucket);
}

IZKPropertyMap* ZKPropertyMapFactory::createPropertyMap(ZKUResourceName const& name,
                                                        eAllocBucket bucket) const
{
    // Only the frame bucket changes the class; with kAllocBucketLoading, say, the entries still
    // use kAllocBucketPropertyMapEntries.
    if (bucket == kAllocBucketFrame)
    {
        return new (bucket) ZKFramePropertyMap(name);
    }
    return new (bucket) ZKPropertyMap(name);
}

ZKURefCountedPtr<IZKPropertyMap> ZKPropertyMapFactory::getEmptyPropertyMap() const
{
    // A failed creation leaves the pointer null, so the next call tries again.
    if (!mEmptyPropertyMap)
    {
        mEmptyPropertyMap = createPropertyMap(kAllocBucketLoading);
    }
    return mEmptyPropertyMap;
}

void ZKPropertyMapFactory::clearEmptyPropertyMap()
{
    mEmptyPropertyMap.release();
}
