#pragma once
#include "property/binary/IZKPropertyValueSerializer.h"
#include "property/binary/ZKSerializableType.h"
#include "property/binary/ZKUValueMapper.h"
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/keys/ZKPropertyType.h"

// The serializer of a property type: its serializable type's, null for a type without binary
// form. Owns the serializers registered with it.
class ZKPropertyTypeToSerializationObjectMapper
    : public IZKMapper<ZKPropertyType, IZKPropertyValueSerializer const*>
{
public:
    ZKPropertyTypeToSerializationObjectMapper();

    IZKPropertyValueSerializer const* getValue(ZKPropertyType const& type) const override
    {
        return mSerializers.getValue(mSerializableTypes.getValue(type));
    }
    // Takes ownership; a serializable type keeps the first serializer registered for it.
    void registerSerializationObject(ZKSerializableType::ZKSerializableType type,
                                     IZKPropertyValueSerializer const* serializer)
    {
        mSerializers.registerMapping(type, serializer);
    }

private:
    ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> mSerializableTypes;
    ZKUValueToPointerMapper<ZKSerializableType::ZKSerializableType, IZKPropertyValueSerializer const>
        mSerializers;
};
