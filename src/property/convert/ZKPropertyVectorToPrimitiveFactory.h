#pragma once
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"
#include "property/keys/ZKPropertyType.h"

// Turns a live vector into a vector of primitive values, each element through the factory of its
// own type. Elements without a factory, or whose factory makes nothing, are left out, so later
// elements move up.
class ZKPropertyVectorToPrimitiveFactory final : public IZKPropertyValueToPrimitiveFactory
{
public:
    using TypeMapper = ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueToPrimitiveFactory>;

    explicit ZKPropertyVectorToPrimitiveFactory(TypeMapper const& typeMapper) : mTypeMapper(typeMapper) {}

    // Null for a value holding no vector.
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    TypeMapper const& mTypeMapper;
};
