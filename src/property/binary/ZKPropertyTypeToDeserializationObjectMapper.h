#pragma once
#include "property/binary/IZKPropertyValueDeserializer.h"
#include "property/binary/ZKSerializableType.h"
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/keys/ZKPropertyType.h"

// The deserializer of a property type: its serializable type's (from a table its owner fills),
// null for a type without binary form. Owns the deserializers registered with it.
class ZKPropertyTypeToDeserializationObjectMapper
    : public IZKMapper<ZKPropertyType, IZKPropertyValueDeserializer const*>
{
public:
    explicit ZKPropertyTypeToDeserializationObjectMapper(
        IZKMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> const& serializableTypes)
        : mSerializableTypes(serializableTypes)
    {
    }

    IZKPropertyValueDeserializer const* getValue(ZKPropertyType const& type) const override
    {
        return mDeserializers.getValue(mSerializableTypes.getValue(type));
    }
    // Takes ownership; a serializable type keeps the first deserializer registered for it.
    void registerDeserializationObject(ZKSerializableType::ZKSerializableType type,
                                       IZKPropertyValueDeserializer const* deserializer)
    {
        mDeserializers.registerMapping(type, deserializer);
    }

private:
    IZKMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> const& mSerializableTypes;
    ZKUValueToPointerMapper<ZKSerializableType::ZKSerializableType, IZKPropertyValueDeserializer const>
        mDeserializers;
};
