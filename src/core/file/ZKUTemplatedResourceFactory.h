#pragma once
#include "core/file/IZKUResourceFactory.h"
#include "core/memory/ZKMemoryOperators.h"

// The factory of a resource class T that is constructed from its name alone.
template <class T> class ZKUTemplatedResourceFactory : public IZKUResourceFactory
{
public:
    ZKURefCountedPtr<IZKUResource> create(ZKUResourceName const& name, eAllocBucket bucket) override
    {
        return new (bucket) T(name);
    }
};
