#pragma once
#include "property/binary/ZKPropertySerializer.h"
#include "property/binary/ZKPropertyTypeToSerializationObjectMapper.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"

class IZKErrorHandler;

// The serializer of a key: its declared type's, null for a key not in the key-to-type map. Complete
// once constructed.
class ZKPropertyKeyToSerializationObjectMapper
    : public IZKMapper<ZKPropertyKey, IZKPropertyValueSerializer const*>
{
public:
    ZKPropertyKeyToSerializationObjectMapper(ZKPropertyKeyToTypeMap const& keyTypes, IZKErrorHandler& errors);

    IZKPropertyValueSerializer const* getValue(ZKPropertyKey const& key) const override;

private:
    ZKPropertyKeyToTypeMap const& mKeyTypes;
    ZKPropertyTypeToSerializationObjectMapper mTypeMapper;
    ZKPropertySerializer mPropertySerializer;
};
