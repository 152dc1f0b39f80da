#pragma once
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/keys/ZKPropertyType.h"
#include "property/value/PropertyTypeValuePair.h"

// Turns a pair of primitive values into a live pair, each half through the factory of its own
// type; no pair when either half cannot be converted.
class ZKPropertyPairFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    using TypeMapper = ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueFromPrimitiveFactory>;

    explicit ZKPropertyPairFromPrimitiveFactory(TypeMapper const& typeMapper) : mTypeMapper(typeMapper) {}

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    TypeMapper const& mTypeMapper;
};
