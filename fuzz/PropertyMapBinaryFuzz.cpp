// Loads the bytes as a binary property map over a key of every binary form (one-letter keys) and
// writes what loaded back out.
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKDefaultErrorHandler.h"
#include "property/binary/ZKPropertyDeserializer.h"
#include "property/binary/ZKPropertyKeyToSerializationObjectMapper.h"
#include "property/binary/ZKPropertyMapLoaderBinary.h"
#include "property/binary/ZKPropertyMapSaverBinary.h"
#include "property/binary/ZKPropertyTypeToDeserializationObjectMapper.h"
#include "property/binary/ZKPropertyValueDeserializerRegistrar.h"
#include "property/binary/ZKSerializableTypeRegistrar.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/ZKNullByteSwizzler.h"

#include <cstdint>
#include <vector>

namespace
{
struct Registries
{
    Registries()
    {
        struct Declared
        {
            char const* text;
            ZKPropertyType type;
        } const declared[] = {
            {"b", kPropertyType_bool},
            {"i", kPropertyType_int},
            {"u", kPropertyType_UnsignedInt},
            {"f", kPropertyType_float},
            {"2", kPropertyType_vector2},
            {"3", kPropertyType_vector3},
            {"x", kPropertyType_ZKUTransform},
            {"l", kPropertyType_IntList},
            {"g", kPropertyType_FloatList},
            {"s", kPropertyType_string},
            {"t", kPropertyType_stringtoken},
            {"w", kPropertyType_unicodestring},
            {"W", kPropertyType_unicodestringtoken},
            {"v", kPropertyType_propertyvector},
            {"m", kPropertyType_propertymap},
            {"p", kPropertyType_propertypair},
            {"e", kPropertyType_ePropertyType},
            {"k", kPropertyType_PropertyKey},
            {"r", kPropertyType_eTextureStream},
            {"h", kPropertyType_EntityHandle},
        };
        for (Declared const& d : declared)
        {
            keyTypes.emplace(ZKPropertyKey(ZKStringToken(d.text)), d.type);
        }
        ZKSerializableTypeRegistrar().registerSerializableTypes(serializableTypes);
        ZKPropertyValueDeserializerRegistrar(propertyDeserializer).registerDeserializers(deserializers);
    }

    ZKPropertyKeyToTypeMap keyTypes;
    ZKDefaultErrorHandler errors;
    ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType> serializableTypes{
        ZKSerializableType::Invalid};
    ZKPropertyTypeToDeserializationObjectMapper deserializers{serializableTypes};
    ZKPropertyDeserializer propertyDeserializer{keyTypes, deserializers, errors};
    ZKPropertyMapLoaderBinary loader{keyTypes, deserializers, errors};
    ZKNullByteSwizzler swizzler;
    ZKPropertyKeyToSerializationObjectMapper serializers{keyTypes, errors};
    ZKPropertyMapSaverBinary saver{serializers, errors, swizzler};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static Registries* const sRegistries = new Registries;
    std::vector<unsigned char> bytes(data, data + size);
    ZKAInMemoryByteStream in(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ZKURefCountedPtr<IZKPropertyMap> const map(
        sRegistries->loader.loadMap(in, ZKUResourceName(u"fuzz"), kAllocBucketGeneral));
    if (map)
    {
        std::vector<unsigned char> out(2 * size + 64);
        ZKAInMemoryByteStream file(out.data(), static_cast<unsigned int>(out.size()));
        sRegistries->saver.saveMap(map, file);
    }
    return 0;
}
