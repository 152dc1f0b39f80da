#pragma once
// The map allocator and the value pools as the service layer installs them, made once per run.
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyValue.h"

#include <memory>

struct PropertyRuntime
{
    PropertyRuntime() : allocator(new (kAllocBucketGeneral) ZKPooledPropertyMapAllocator<17000>)
    {
        IZKPropertyMapAllocator::sSingleton = allocator.get();
    }

    ZKPropertyValue::ScopedPropertyValuePoolManager pools{true};
    std::unique_ptr<ZKPooledPropertyMapAllocator<17000>> allocator;
};

inline PropertyRuntime& propertyRuntime()
{
    static PropertyRuntime sRuntime;
    return sRuntime;
}
