#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/binary/IZKPrimitiveTypeWriter.h"
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/value/ZKPropertyValue.h"

#include <vector>

// A list of ints or floats: the count, then each element. A value holding anything but this list
// type is refused, never written as an empty list.
template <class T, eAllocBucket Bucket> class ZKSTDVectorSerializer : public IZKPropertyValueSerializer
{
public:
    using List = std::vector<T, ZKAllocator<T, Bucket>>;

    bool serialize(ZKPropertyValue const& value, IZKPrimitiveTypeWriter& writer) const override
    {
        List const* const list = value.tryGet<List>();
        if (list == nullptr)
        {
            return false;
        }
        writer.writeValue(static_cast<unsigned int>(list->size()));
        for (T const element : *list)
        {
            writer.writeValue(element);
        }
        return true;
    }
};
