#pragma once
#include "core/memory/eAllocBucket.h"

class ZKPropertyValue;

// Makes the primitive form of a live value, as binary files store it.
class IZKPropertyValueToPrimitiveFactory
{
public:
    virtual ~IZKPropertyValueToPrimitiveFactory() = default;
    // A new value owned by the caller, allocated in the bucket; null when none can be made, and
    // the property is then left out.
    virtual ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& live) const = 0;
};
