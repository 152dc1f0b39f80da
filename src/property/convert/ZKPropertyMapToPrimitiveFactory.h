#pragma once
#include "property/binary/IZKMapper.h"
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"
#include "property/keys/ZKPropertyKey.h"

// Turns the live map a value holds into a plain map of primitive values, each property through
// the factory of its key's declared type; properties without one are left out. Inherited
// properties of an archetype map are not written: only its own, names of archetypes included.
class ZKPropertyMapToPrimitiveFactory final : public IZKPropertyValueToPrimitiveFactory
{
public:
    using KeyMapper = IZKMapper<ZKPropertyKey, IZKPropertyValueToPrimitiveFactory*>;

    explicit ZKPropertyMapToPrimitiveFactory(KeyMapper const& keyMapper) : mKeyMapper(keyMapper) {}

    // Null for a value holding no map.
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    KeyMapper const& mKeyMapper;
};
