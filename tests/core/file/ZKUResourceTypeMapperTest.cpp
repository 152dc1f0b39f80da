/*
 * Checks two look-ups that turn codes into text: resource types to and from their names, and
 * result values to messages. Both are driven by tables, and both have a fallback for input they do
 * not know. The type mapping must hold in both directions, while result values are first reduced
 * to their low 16 bits.
 */
#include "core/file/ZKUResourceTypeMapper.h"
#include "core/file/ZKResultString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
TEST(ZKUResourceTypeMapperTest, EveryTypeMapsToItsNameAndBack)
{
    // Spelling and case are part of the mapping: MatT and PMap have capitals where mat and xml
    // have none. A new type needs its row here to be checked in both directions.
    std::pair<ZKUResourceType, char const*> const table[] = {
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
    for (auto const& [type, name] : table)
    {
        EXPECT_STREQ(ZKUResourceTypeMapper::getResourceTypeName(type), name);
        EXPECT_EQ(ZKUResourceTypeMapper::getResourceTypeEnum(name), type) << name;
    }
}

TEST(ZKUResourceTypeMapperTest, UnknownNamesAreMockAndUnknownTypesHaveNoName)
{
    // Names must match exactly, including case and spaces. Since the fallback is
    // kResourceTypeMock, a caller cannot tell an unknown name from "mock" by the result. The cast
    // gives nullptr the same type as the literals, which the braced list needs.
    for (char const* name : {"Texture", "pmap", "", " xml", "xml ", static_cast<char const*>(nullptr)})
    {
        EXPECT_EQ(ZKUResourceTypeMapper::getResourceTypeEnum(name), kResourceTypeMock)
            << (name ? name : "null");
    }
    for (int value : {14, 22, -1})
    {
        EXPECT_STREQ(ZKUResourceTypeMapper::getResourceTypeName(static_cast<ZKUResourceType>(value)),
                     "unknownEnum");
    }
}

TEST(ZKResultStringTest, OnlyTheLow16BitsSelectTheText)
{
    // 0x18000 keeps 0x8000 and reads as a failure, whereas 0x10000 keeps 0 and reads as no error
    // although the full value is not zero.
    std::pair<unsigned int, std::string> const table[] = {
        {0x0, "<OK> No error."},
        {0x8000, "<FAIL> Failed."},
        {0x18000, "<FAIL> Failed."},
        {0x8001, "<NO_DX> Couldn't create the IDirect3D9 object."},
        {0xFFFF8002, "<NO_DEVICE> Couldn't create the Direct3D device."},
        {0x10000, "<OK> No error."},
        {0x8003, "<?> !!!- Unknown result value -!!!"},
        {0x1, "<?> !!!- Unknown result value -!!!"},
    };
    for (auto const& [result, text] : table)
    {
        EXPECT_EQ(getResultString(result), text) << std::hex << result;
    }
}
} // namespace
