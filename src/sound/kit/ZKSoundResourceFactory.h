#pragma once
#include "core/file/IZKUResourceFactory.h"
#include "core/memory/ZKMemoryOperators.h"

// Makes empty sound resources of one class for their loader.
template <class T> class ZKSoundResourceFactory : public IZKUResourceFactory
{
public:
    ZKURefCountedPtr<IZKUResource> create(ZKUResourceName const& name, eAllocBucket bucket) override
    {
        return ZKURefCountedPtr<IZKUResource>(new (bucket) T(name));
    }
};
