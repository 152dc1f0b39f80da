/*
 * Rebuilds a pair value with both halves converted, as one template that the two pair factories
 * instantiate with their own factory type. The source pair is read from the value's payload, each
 * half's type picks a factory from the mapper, and the converted halves go into a new pair under
 * their old types. The result is all or nothing, so a half that was converted alone is deleted
 * before null is returned.
 */
#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyValueFactory.h"

// The half-by-half conversion of a pair value, for either direction's factories: each half through
// the factory of its own type. Null for a value holding no pair, or when either half cannot be
// converted.
template <class Factory>
ZKPropertyValue* convertPropertyPair(eAllocBucket bucket, ZKPropertyValue const& value,
                                     ZKUValueToPointerMapper<ZKPropertyType, Factory> const& typeMapper)
{
    auto const* const source = getPayload<ZKURefCountedPtr<IZKPropertyPair>>(value);
    if (source == nullptr || !*source)
    {
        return nullptr;
    }
    auto const convertHalf = [&](PropertyTypeValuePair const& half) -> ZKPropertyValue*
    {
        Factory const* const factory = typeMapper.getValue(half.type);
        return factory != nullptr && half.value != nullptr ? factory->create(bucket, *half.value) : nullptr;
    };
    PropertyTypeValuePair const& keyHalf = (*source)->getKeyTypeValuePair();
    PropertyTypeValuePair const& valueHalf = (*source)->getValueTypeValuePair();
    // Both halves are converted before either is checked, so a failed key does not stop the second
    // conversion.
    ZKPropertyValue* const key = convertHalf(keyHalf);
    ZKPropertyValue* const second = convertHalf(valueHalf);
    ZKPropertyPair* const pair = key != nullptr && second != nullptr
                                     ? new (bucket) ZKPropertyPair(keyHalf.type, key, valueHalf.type, second)
                                     : nullptr;
    // Reached when a half failed or the pair got no memory; no pair took the halves, so they are
    // deleted here, and deleting a null one does nothing.
    if (pair == nullptr)
    {
        delete key;
        delete second;
        return nullptr;
    }
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket,
                                                                  ZKURefCountedPtr<IZKPropertyPair>(pair));
}
