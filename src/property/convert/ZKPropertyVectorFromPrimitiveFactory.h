#pragma once
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/keys/ZKPropertyType.h"

// Turns a vector of primitive values into a live vector, each element through the factory of its
// own type. Elements without a factory, or whose factory makes nothing, are left out, so later
// elements move up.
class ZKPropertyVectorFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    using TypeMapper = ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueFromPrimitiveFactory>;

    explicit ZKPropertyVectorFromPrimitiveFactory(TypeMapper const& typeMapper) : mTypeMapper(typeMapper) {}

    // Null for a value holding no vector.
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    TypeMapper const& mTypeMapper;
};
