#pragma once
#include "property/binary/IZKMapper.h"
#include "property/binary/IZKPropertyDeserializer.h"
#include "property/binary/ZKBinaryKeyIndex.h"

#include <string_view>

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
    // The key of the text with its declared type and that type's deserializer; null, reported,
    // when the key has no type or the type no deserializer.
    ZKBinaryKeyIndex::Entry const* findKey(std::string_view text) const;

    ZKPropertyKeyToTypeMap const& mKeyTypes;
    IZKMapper<ZKPropertyType, IZKPropertyValueDeserializer const*> const& mDeserializers;
    IZKErrorHandler& mErrors;
    // Keys met before. A key keeps its first type and a type its first deserializer, so what was
    // found stays true; a text that found nothing is asked again each time.
    mutable ZKBinaryKeyIndex mKnownKeys;
};
