#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/keys/ZKPropertyKeyTypeIndex.h"

// The converter of a key: the factory of the key's declared type. Null for a key without a
// declared type, a type without a factory, or without a type mapper.
class ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper final
    : public IZKMapper<ZKPropertyKey, IZKPropertyValueFromPrimitiveFactory*>
{
public:
    using TypeMapper = ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueFromPrimitiveFactory>;

    // Takes the type mapper over; it may be null.
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper(ZKPropertyKeyToTypeMap const& keyTypes,
                                                           TypeMapper* typeMapper)
        : mKeyTypes(keyTypes), mpTypeMapper(typeMapper)
    {
    }
    ~ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper() override;
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper(
        ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper const&) = delete;
    ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper&
    operator=(ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper const&) = delete;

    IZKPropertyValueFromPrimitiveFactory* getValue(ZKPropertyKey const& key) const override;

private:
    ZKPropertyKeyTypeIndex mKeyTypes;
    TypeMapper* mpTypeMapper;
};
