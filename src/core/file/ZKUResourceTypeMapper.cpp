/*
 * Translates between resource types and their texts by a linear search of one table, used in both
 * directions.
 */
#include "core/file/ZKUResourceTypeMapper.h"

#include <cstring>

namespace
{
struct ResourceTypeName
{
    ZKUResourceType type;
    char const* name;
};

// Entries are found by value, not by position: there is no type 14, so texture with value 15 sits
// at index 14. Each type and each text occurs once, which makes the two lookups inverse for the
// values listed.
constexpr ResourceTypeName kResourceTypeNames[] = {
    {kResourceTypeRaw, "raw"},
    {kResourceTypeXml, "xml"},
    {kResourceTypeMock, "mock"},
    {kResourceTypeMock1, "mock1"},
    {kResourceTypeMock2, "mock2"},
    {kResourceTypeFxInc, "fxinc"},
    {kResourceTypeFx, "fx"},
    {kResourceTypeLightRig, "lightrig"},
    {kResourceTypeMat, "mat"},
    {kResourceTypeMatT, "MatT"},
    {kResourceTypeMorphSpace, "morphspace"},
    {kResourceTypeModel, "model"},
    {kResourceTypeRenderModel, "renderModel"},
    {kResourceTypePSys, "psys"},
    {kResourceTypeTexture, "texture"},
    {kResourceTypeBnk, "bnk"},
    {kResourceTypeHavokAnimation, "havokAnimation"},
    {kResourceTypeHavokCharacterData, "havokCharacterData"},
    {kResourceTypeHkxContainer, "hkxContainer"},
    {kResourceTypeLuaScript, "luascript"},
    {kResourceTypePMap, "PMap"},
};
} // namespace

ZKUResourceType ZKUResourceTypeMapper::getResourceTypeEnum(char const* name)
{
    if (name != nullptr)
    {
        for (ResourceTypeName const& entry : kResourceTypeNames)
        {
            if (std::strcmp(entry.name, name) == 0)
            {
                return entry.type;
            }
        }
    }
    // The text "mock" gives this too, so the result alone does not show whether the name was
    // known.
    return kResourceTypeMock;
}

char const* ZKUResourceTypeMapper::getResourceTypeName(ZKUResourceType type)
{
    for (ResourceTypeName const& entry : kResourceTypeNames)
    {
        if (entry.type == type)
        {
            return entry.name;
        }
    }
    // This text is not in the table; looking it up gives kResourceTypeMock.
    return "unknownEnum";
}
