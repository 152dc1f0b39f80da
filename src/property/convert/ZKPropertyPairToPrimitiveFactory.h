#pragma once
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"
#include "property/keys/ZKPropertyType.h"
#include "property/value/PropertyTypeValuePair.h"

// Turns a live pair into a pair of primitive values, each half through the factory of its own
// type, so that a pair of live values (a key and a type, an identifier and a resource) can be
// written in the binary form; no pair when either half cannot be converted.
class ZKPropertyPairToPrimitiveFactory final : public IZKPropertyValueToPrimitiveFactory
{
public:
    using TypeMapper = ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueToPrimitiveFactory>;

    explicit ZKPropertyPairToPrimitiveFactory(TypeMapper const& typeMapper) : mTypeMapper(typeMapper) {}

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    TypeMapper const& mTypeMapper;
};
