/*
 * Answers a key's serializer in two steps, from key to declared type and from type to serializer.
 */
#include "property/binary/ZKPropertyKeyToSerializationObjectMapper.h"

#include "property/binary/ZKPropertyValueSerializerRegistrar.h"

ZKPropertyKeyToSerializationObjectMapper::ZKPropertyKeyToSerializationObjectMapper(
    ZKPropertyKeyToTypeMap const& keyTypes, IZKErrorHandler& errors)
    : mKeyTypes(keyTypes), mPropertySerializer(*this, errors)
{
    // The property serializer was handed this object while the type mapper was still empty, so
    // lookups count only once this line has filled it.
    ZKPropertyValueSerializerRegistrar(mPropertySerializer, errors).registerSerializers(mTypeMapper);
}

IZKPropertyValueSerializer const*
ZKPropertyKeyToSerializationObjectMapper::getValue(ZKPropertyKey const& key) const
{
    auto const declared = mKeyTypes.find(key);
    return declared != mKeyTypes.end() ? mTypeMapper.getValue(declared->second) : nullptr;
}
