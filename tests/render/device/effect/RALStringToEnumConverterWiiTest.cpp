/*
 * Checks the conversion of library keywords to their numbers and back, including the results for
 * text or numbers it doesn't know.
 */
#include "render/device/effect/RALStringToEnumConverterWii.h"

#include <gtest/gtest.h>

namespace
{
TEST(RALStringToEnumConverterWiiTest, KeywordsGiveTheLibrarysValuesAndAnythingElseZero)
{
    RALStringToEnumConverterWii const converter;
    // Matching is case-sensitive. Zero alone doesn't mark an unknown keyword, as GX_DISABLE and
    // GX_AF_SPEC are zero too.
    struct
    {
        char const* keyword;
        unsigned int value;
    } const cases[] = {
        {"GX_CC_TEXC", 8},
        {"GX_PTTEXMTX5", 79},
        {"GX_LIGHT3", 8},
        {"GX_CULL_BACK", 2},
        {"GX_CULL_ALL", 3},
        {"GX_AF_NONE", 2},
        {"GX_AF_SPEC", 0},
        {"GX_TEV_KCSEL_K2_A", 30},
        {"GX_BL_DSTCLR", 2},
        {"GX_TEV_KASEL_1_2", 4},
        {"GX_TRUE", 1},
        {"GX_DISABLE", 0},
        {"GX_TEXMAP_NULL", 0xFF},
        {"GX_TEV_COMP_A8_EQ", 15},
        {"gx_cc_texc", 0},
        {"GX_NO_SUCH_THING", 0},
        {"", 0},
    };
    for (auto const& c : cases)
    {
        EXPECT_EQ(converter.convertStringToEnum(ZKStringToken(c.keyword)), c.value) << c.keyword;
    }
    // Numbers such as 8 belong to several keywords; 79 appears once in the table above.
    EXPECT_EQ(converter.convertEnumToString(79), ZKStringToken("GX_PTTEXMTX5"));
    EXPECT_EQ(converter.convertEnumToString(123456), ZKStringToken());
}
} // namespace
