#include "property/convert/ZKPropertyPairToPrimitiveFactory.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropertyPairToPrimitiveFactory::convertHalf(eAllocBucket bucket,
                                                               PropertyTypeValuePair const& half) const
{
    IZKPropertyValueToPrimitiveFactory const* const factory = mTypeMapper.getValue(half.type);
    return factory != nullptr && half.value != nullptr ? factory->create(bucket, *half.value) : nullptr;
}

ZKPropertyValue* ZKPropertyPairToPrimitiveFactory::create(eAllocBucket bucket,
                                                          ZKPropertyValue const& value) const
{
    auto const* const source = getPayload<ZKURefCountedPtr<IZKPropertyPair>>(value);
    if (source == nullptr || !*source)
    {
        return nullptr;
    }
    PropertyTypeValuePair const& keyHalf = (*source)->getKeyTypeValuePair();
    PropertyTypeValuePair const& valueHalf = (*source)->getValueTypeValuePair();
    ZKPropertyValue* const key = convertHalf(bucket, keyHalf);
    ZKPropertyValue* const second = convertHalf(bucket, valueHalf);
    if (key == nullptr || second == nullptr)
    {
        delete key;
        delete second;
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyPair> const pair(
        new (bucket) ZKPropertyPair(keyHalf.type, key, valueHalf.type, second));
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, pair);
}
