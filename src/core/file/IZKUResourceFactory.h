#pragma once
#include "core/file/IZKUResource.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"

// Makes the empty resource objects of one type that its loader then fills.
class IZKUResourceFactory
{
public:
    virtual ~IZKUResourceFactory() = default;
    // Null when no memory could be had.
    virtual ZKURefCountedPtr<IZKUResource> create(ZKUResourceName const& name, eAllocBucket bucket) = 0;

    // create, as a T; null also when the factory makes something other than a T.
    template <class T> ZKURefCountedPtr<T> createTyped(ZKUResourceName const& name, eAllocBucket bucket)
    {
        ZKURefCountedPtr<IZKUResource> const resource = create(name, bucket);
        return dynamic_cast<T*>(resource.get());
    }
};
