/*
 * Turns a byte count and the bytes after it into a raw value, by way of a temporary buffer that is
 * freed here.
 */
#include "property/binary/ZKBinaryRawDeserializer.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemory.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKRawPropertyValue.h"

ZKPropertyValue* ZKBinaryRawDeserializer::deserialize(IZKPrimitiveTypeReader& reader) const
{
    int count = 0;
    reader.read(count);
    // The sign is tested first, as -1 cast to unsigned would be 4294967295. The bound by the data
    // left is checked before the count is used to allocate.
    if (count < 0 || static_cast<unsigned int>(count) > reader.getRemainingDataSize())
    {
        return nullptr;
    }
    // One byte is asked for when count is 0, so that null means a failed allocation and not an
    // empty value.
    auto* const bytes =
        static_cast<unsigned char*>(zkAllocateMemory(count == 0 ? 1 : count, kAllocBucketGeneral));
    if (bytes == nullptr)
    {
        return nullptr;
    }
    reader.read(count, bytes);
    ZKURefCountedPtr<ZKRawPropertyValue> const raw(new (kAllocBucketGeneral)
                                                       ZKRawPropertyValue(bytes, count, kAllocBucketGeneral));
    zkDeallocateMemory(bytes);
    if (!raw)
    {
        return nullptr;
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, raw);
}
