#pragma once
#include "core/memory/eAllocBucket.h"

class ZKPropertyValue;

// Makes the live value of a property from its primitive form, as binary files store it.
class IZKPropertyValueFromPrimitiveFactory
{
public:
    virtual ~IZKPropertyValueFromPrimitiveFactory() = default;
    // A new value owned by the caller, it and what it holds allocated in the bucket; null when
    // none can be made, and the property is then left out.
    virtual ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& primitive) const = 0;
};
