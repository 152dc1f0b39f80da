#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"

// The converter of a key: the factory of the key's declared type. Null for a key without a
// declared type, a type without a factory, or without a type mapper.
class ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper final
    : public IZKMapper<ZKPropertyKey, IZKPropertyValueToPrimitiveFactory*>
{
public:
    using TypeMapper = ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueToPrimitiveFactory>;

    // Takes the type mapper over; it may be null.
    ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper(ZKPropertyKeyToTypeMap const& keyTypes,
                                                         TypeMapper* typeMapper)
        : mKeyTypes(keyTypes), mpTypeMapper(typeMapper)
    {
    }
    ~ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper() override;
    ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper(
        ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper const&) = delete;
    ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper&
    operator=(ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper const&) = delete;

    IZKPropertyValueToPrimitiveFactory* getValue(ZKPropertyKey const& key) const override;

private:
    ZKPropertyKeyToTypeMap const& mKeyTypes;
    TypeMapper* mpTypeMapper;
};
