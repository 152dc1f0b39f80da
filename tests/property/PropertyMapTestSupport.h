#pragma once
// Property maps per test: fresh value pools and a small pooled map allocator installed as the
// map-memory allocator.
#include "property/PropertyTestSupport.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <memory>

class PropertyMapTest : public PropertyValuePoolTest
{
protected:
    using MapAllocator = ZKPooledPropertyMapAllocator<4>;

    PropertyMapTest() : mAllocator(new (kAllocBucketGeneral) MapAllocator)
    {
        IZKPropertyMapAllocator::sSingleton = mAllocator.get();
    }
    ~PropertyMapTest() override { ZKPropertyMapFactory::clearEmptyPropertyMap(); }

    ZKURefCountedPtr<IZKPropertyMap> newMap(eAllocBucket bucket = kAllocBucketGeneral) const
    {
        return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(bucket));
    }

    std::unique_ptr<MapAllocator> mAllocator;
};
