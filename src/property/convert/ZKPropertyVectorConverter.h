#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

// The element-by-element conversion of a vector value, for either direction's factories: each
// element through the factory of its type; elements without one, or whose factory makes nothing,
// are left out. Null for a value holding no vector.
template <class Factory>
ZKPropertyValue* convertPropertyVector(eAllocBucket bucket, ZKPropertyValue const& value,
                                       ZKUValueToPointerMapper<ZKPropertyType, Factory> const& typeMapper,
                                       bool reserve)
{
    auto const* const source = getPayload<ZKURefCountedPtr<IZKPropertyVector>>(value);
    if (source == nullptr || !*source)
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyVector> const target(
        reserve ? new (bucket) ZKPropertyVector((*source)->size()) : new (bucket) ZKPropertyVector);
    if (!target)
    {
        return nullptr;
    }
    for (PropertyTypeValuePair const& element : **source)
    {
        Factory const* const factory = typeMapper.getValue(element.type);
        ZKPropertyValue* const converted =
            factory != nullptr ? factory->create(bucket, *element.value) : nullptr;
        if (converted != nullptr)
        {
            target->addProperty(element.type, converted);
        }
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, target);
}
