/*
 * Checks effect semantics, the names by which parameters are found, and the list that looks
 * parameters up by them. A semantic compares without regard to letter case and is invalid when its
 * name is empty or too long. The list relies on that comparison, and lets a later entry hide an
 * earlier one of the same semantic.
 */
#include "render/device/RALParamInfoListWii.h"

#include "render/device/RALEffectParamInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The least that makes the base class concrete. The overrides do nothing, because the list only
// needs the semantic and the position of an info.
class PlainParamInfo : public RALEffectParamInfo
{
public:
    using RALEffectParamInfo::RALEffectParamInfo;
    void setDirectValue(IRALEffect&, unsigned char const*) const override {}
    void setMaterialValue(IRALEffect&, unsigned char const*) const override {}
    void getDefaultValue(IRALEffect&, unsigned char*) const override {}
    void updateActiveState(IRALEffect&) override {}
};

TEST(RALEffectSemanticTest, AnyLetterCaseIsOneSemanticAndOverlongNamesAreRefused)
{
    EXPECT_EQ(RALEffectSemantic("diffuseTexture"), RALEffectSemantic("DIFFUSETEXTURE"));
    EXPECT_EQ(RALEffectSemantic(ZKString("Gx_Cull")), RALEffectSemantic("GX_CULL"));
    // A name that is merely the beginning of another is a different semantic.
    EXPECT_FALSE(RALEffectSemantic("DIFFUSE") == RALEffectSemantic("DIFFUSE2"));
    // 127 characters are the most a name may have; one more makes it invalid.
    EXPECT_TRUE(RALEffectSemantic(std::string(127, 'a').c_str()).isValid());
    EXPECT_FALSE(RALEffectSemantic(std::string(128, 'a').c_str()).isValid());
    EXPECT_FALSE(RALEffectSemantic("").isValid());
}

TEST(RALParamInfoListWiiTest, LookUpsFindTheLaterOfTwoInfosOfOneSemantic)
{
    RALParamInfoListWii list;
    list.addParamInfo(new PlainParamInfo("Colour", 0, 16));
    list.addParamInfo(new PlainParamInfo("Alpha", 16, 4));
    list.addParamInfo(new PlainParamInfo("COLOUR", 20, 16));
    EXPECT_EQ(list.size(), 3u);
    unsigned int index = 99;
    RALEffectParamInfo const* const colour = list.find("colour", &index);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(colour->getOffset(), 20u);
    EXPECT_EQ(list.find("ALPHA", &index), list[1]);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(list.find("Missing", &index), nullptr);
    // A failed lookup leaves the index alone, so it still holds the 1 from the search for ALPHA.
    // Callers have to test the returned pointer, not the index.
    EXPECT_EQ(index, 1u);
}
} // namespace
