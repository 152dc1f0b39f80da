#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKPropertyDeserializer.h"
#include "property/keys/ZKPropertyKeyTypeIndex.h"

class IZKErrorHandler;
class IZKPropertyValueDeserializer;

// Reads an entry: the key's text, then the value in the form of the key's declared type. The data
// carries no length per entry, so an entry that cannot be read is reported and ends the read.
class ZKPropertyDeserializer : public IZKPropertyDeserializer
{
public:
    static constexpr unsigned long kMaxKeyLength = 511;

    ZKPropertyDeserializer(
        ZKPropertyKeyToTypeMap const& keyTypes,
        IZKMapper<ZKPropertyType, IZKPropertyValueDeserializer const*> const& deserializers,
        IZKErrorHandler& errors)
        : mKeyTypes(keyTypes), mDeserializers(deserializers), mErrors(errors)
    {
    }

    bool deserialize(IZKPrimitiveTypeReader& reader, IZKPropertyCollection& collection) const override;

private:
    ZKPropertyKeyTypeIndex mKeyTypes;
    IZKMapper<ZKPropertyType, IZKPropertyValueDeserializer const*> const& mDeserializers;
    IZKErrorHandler& mErrors;
};
