/*
 * Rebuilds a list value from an element count followed by that many elements, the order in which
 * ZKSTDVectorSerializer writes them.
 */
#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/binary/IZKPrimitiveTypeReader.h"
#include "property/binary/IZKPropertyValueDeserializer.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <vector>

// See ZKSTDVectorSerializer. A count larger than the data can hold gives no value.
template <class T, eAllocBucket Bucket> class ZKSTDVectorDeserializer : public IZKPropertyValueDeserializer
{
public:
    using List = std::vector<T, ZKAllocator<T, Bucket>>;

    ZKPropertyValue* deserialize(IZKPrimitiveTypeReader& reader) const override
    {
        unsigned int count = 0;
        reader.read(count);
        // Dividing the bytes left, instead of multiplying the count, cannot overflow. With 4-byte
        // elements and 10 bytes left the limit is 2, so a count of 3 is refused before a list is
        // allocated.
        if (count > reader.getRemainingDataSize() / sizeof(T))
        {
            return nullptr;
        }
        List list(count);
        for (T& element : list)
        {
            reader.read(element);
        }
        return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, list);
    }
};
