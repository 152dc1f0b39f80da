#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"

class IZKPropertyMap;
class ZKPropertyMapMessage;

// Makes property-map messages; the message registries use it for their prototypes.
class ZKPropertyMapMessageFactory
{
public:
    virtual ~ZKPropertyMapMessageFactory() = default;
    // A new message in the bucket over map (a null map gives a new empty one); null when no memory
    // could be had.
    virtual ZKPropertyMapMessage* createPropertyMapMessage(eAllocBucket bucket, unsigned int typeId,
                                                           ZKURefCountedPtr<IZKPropertyMap> map) const;
};
