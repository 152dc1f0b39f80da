#pragma once
#include "core/memory/eAllocBucket.h"

class ZKPropertyValue;

// Turns a value in its stored, primitive form into the live value of one property type.
class IZKPropertyValueFromPrimitiveFactory
{
public:
    virtual ~IZKPropertyValueFromPrimitiveFactory() = default;
    // A new value the caller owns, allocated in bucket with what it holds; null for none.
    virtual ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const = 0;
};
