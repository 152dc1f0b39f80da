#pragma once
// Loads bytes as a binary property map with the keys the game declares in code (the game's first,
// then the utility and engine libraries'), plus a one-letter key of every binary form, and writes
// what loaded back out. Shared by the binary-map fuzz target and its test.
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/file/ZKUResourceName.h"
#include "game/app/registry/QXRegisterPropertyTypes.h"
#include "property/keys/ZKRegisterPropertyTypes.h"
#include "property/keys/ZKURegisterPropertyTypes.h"
#include "property/value/IZKPropertyMap.h"
#include "support/BinaryMapCodec.h"
#include "support/RecordingErrorHandler.h"

#include <cstdint>
#include <vector>

class BinaryMapFuzzReader
{
public:
    struct Result
    {
        ZKURefCountedPtr<IZKPropertyMap> map;
        // Where the reading stopped.
        unsigned int end = 0;
    };

    BinaryMapFuzzReader()
    {
        QXRegisterPropertyTypes::registerPropertyTypes(mCodec.keyTypes);
        ZKURegisterPropertyTypes::registerPropertyTypes(mCodec.keyTypes);
        ZKRegisterPropertyTypes::registerPropertyTypes(mCodec.keyTypes);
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
            mCodec.keyTypes.emplace(ZKPropertyKey(ZKStringToken(d.text)), d.type);
        }
    }

    Result read(std::uint8_t const* data, std::size_t size)
    {
        std::vector<unsigned char> bytes(data, data + size);
        ZKAInMemoryByteStream in(bytes.data(), static_cast<unsigned int>(bytes.size()));
        Result result;
        result.map = mCodec.loader.loadMap(in, ZKUResourceName(u"fuzz"), kAllocBucketGeneral);
        result.end = in.tell();
        if (result.map)
        {
            std::vector<unsigned char> out(2 * size + 64);
            ZKAInMemoryByteStream file(out.data(), static_cast<unsigned int>(out.size()));
            mCodec.saver.saveMap(result.map, file);
        }
        return result;
    }

    RecordingErrorHandler errors;

private:
    BinaryMapCodec mCodec{errors};
};
