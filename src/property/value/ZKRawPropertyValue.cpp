/*
 * Copies bytes into a buffer the object owns until destruction; mLength is derived from mpData, so
 * mpData has to stay declared before it.
 */
#include "property/value/ZKRawPropertyValue.h"

#include "core/memory/ZKMemory.h"

#include <cstring>

ZKRawPropertyValue::ZKRawPropertyValue(unsigned char const* bytes, unsigned long length, eAllocBucket bucket)
    : mpData(length != 0 ? static_cast<unsigned char*>(zkAllocateMemory(length, bucket)) : nullptr),
      mLength(mpData != nullptr ? length : 0)
{
    if (mpData != nullptr)
    {
        std::memcpy(mpData, bytes, length);
    }
}

ZKRawPropertyValue::~ZKRawPropertyValue()
{
    zkDeallocateMemory(mpData);
}
