/*
 * Fills a mapper from property type to stored shape out of two constant tables, one for individual
 * types and one for runs of consecutive type numbers. The individual types are registered first
 * and the ranges after them. As the mapper keeps the first registration of a key, a type present
 * in both tables would take its shape from the first table. A type in neither table is not
 * registered here, so the mapper answers with its default.
 */
#include "property/binary/ZKSerializableTypeRegistrar.h"

namespace
{
using namespace ZKSerializableType;

struct SingleType
{
    ZKPropertyType type;
    ::ZKSerializableType::ZKSerializableType serializable;
};

// Several types may share one shape, as kPropertyType_XMLRef and kPropertyType_propertymap do, so
// the shape alone does not tell which type was stored.
constexpr SingleType kSingleTypes[] = {
    {kPropertyType_bool, Bool},
    {kPropertyType_int, Int},
    {kPropertyType_UnsignedInt, UnsignedInt},
    {kPropertyType_float, Float},
    {kPropertyType_vector2, Vector2},
    {kPropertyType_vector3, Vector3},
    {kPropertyType_ZKUTransform, Transform},
    {kPropertyType_IntList, IntList},
    {kPropertyType_FloatList, FloatList},
    {kPropertyType_string, String},
    {kPropertyType_stringtoken, StringToken},
    {kPropertyType_unicodestring, UnicodeString},
    {kPropertyType_unicodestringtoken, UnicodeStringToken},
    {kPropertyType_propertyvector, PropertyVector},
    {kPropertyType_propertymap, PropertyMap},
    {kPropertyType_propertypair, PropertyPair},
    {kPropertyType_XMLRef, PropertyMap},
    {kPropertyType_PropCopier, PropertyVector},
    {kPropertyType_ePropertyType, Enum},
    {kPropertyType_eTextureStream, Raw},
    {kPropertyType_PropertyKey, PropertyKey},
};

// Both ends belong to the range: 20002 to 20004 covers three types.
struct TypeRange
{
    int first;
    int last;
    ::ZKSerializableType::ZKSerializableType serializable;
};

// Operators, messages and their senders are stored as maps, enumeration values as their names,
// body-part tables, interactables and blend-space lists as vectors, textures and resources as names.
constexpr TypeRange kTypeRanges[] = {
    {20002, 20004, PropertyMap}, {10002, 10006, PropertyMap},    {12002, 12008, PropertyMap},
    {40002, 40044, String},      {30002, 30004, PropertyVector}, {50002, 50003, UnicodeString},
};
} // namespace

void ZKSerializableTypeRegistrar::registerSerializableTypes(
    ZKUValueMapper<ZKPropertyType, ::ZKSerializableType::ZKSerializableType>& mapper)
{
    for (SingleType const& single : kSingleTypes)
    {
        mapper.registerMapping(single.type, single.serializable);
    }
    for (TypeRange const& range : kTypeRanges)
    {
        for (int type = range.first; type <= range.last; ++type)
        {
            mapper.registerMapping(static_cast<ZKPropertyType>(type), range.serializable);
        }
    }
}
