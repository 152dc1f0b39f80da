#pragma once
// The binary form's registries built as the resource system builds them, over a key-to-type map of
// the caller's own, with a loader and a saver that report to the given handler.
#include "core/math/IZKErrorHandler.h"
#include "property/binary/ZKPropertyDeserializer.h"
#include "property/binary/ZKPropertyKeyToSerializationObjectMapper.h"
#include "property/binary/ZKPropertyMapLoaderBinary.h"
#include "property/binary/ZKPropertyMapSaverBinary.h"
#include "property/binary/ZKPropertyTypeToDeserializationObjectMapper.h"
#include "property/binary/ZKPropertyValueDeserializerRegistrar.h"
#include "property/binary/ZKSerializableTypeRegistrar.h"
#include "resource/ZKNullByteSwizzler.h"

struct BinaryMapCodec
{
    explicit BinaryMapCodec(IZKErrorHandler& errors)
        : propertyDeserializer{keyTypes, deserializers, errors}, loader{keyTypes, deserializers, errors},
          serializers{keyTypes, errors}, saver{serializers, errors, swizzler}
    {
        ZKSerializableTypeRegistrar().registerSerializableTypes(serializableTypes);
        ZKPropertyValueDeserializerRegistrar(propertyDeserializer).registerDeserializers(deserializers);
    }

    ZKPropertyKeyToTypeMap keyTypes;
    ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> serializableTypes{
        ZKSerializableType::Invalid};
    ZKPropertyTypeToDeserializationObjectMapper deserializers{serializableTypes};
    ZKPropertyDeserializer propertyDeserializer;
    ZKPropertyMapLoaderBinary loader;
    ZKNullByteSwizzler swizzler;
    ZKPropertyKeyToSerializationObjectMapper serializers;
    ZKPropertyMapSaverBinary saver;
};
