// The UI material over a recording effect: changed states only, the pass kept open across
// unchanged draws, the values and sizes written, and an effect that lacks parameters.
#include "render/material/MaterialModeTestSupport.h"
#include "ui/UITestSupport.h"

#include "core/math/ZKUColor.h"
#include "render/ZKRGeometryData.h"
#include "ui/ZKGFxMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
class ZKGFxMaterialTestGeometry : public ZKRGeometryData
{
public:
    void submit(IRALDevice&) const override { ++submits; }
    // Mutable because submit is const in the base class.
    mutable int submits = 0;
};

class ZKGFxMaterialTest : public MaterialModeTest
{
protected:
    // Every parameter of the UI effect with the size its value takes, and both texture slots.
    ZKURefCountedPtr<ZKRMaterial> uiMaterial(char const* leaveOut = "")
    {
        std::vector<std::pair<char const*, unsigned int>> params;
        for (char const* name : ZKGFxMaterial::paramNames())
        {
            if (std::strcmp(name, leaveOut) == 0)
            {
                continue;
            }
            // The comparisons look at prefixes, so numbered variants of a name share one size. A
            // texture transform takes 64 bytes, sixteen floats.
            bool const oneByte = std::strncmp(name, "UVGenEnable", 11) == 0 || std::strcmp(name, "StencilEnable") == 0;
            bool const matrix = std::strncmp(name, "TextureTransform", 16) == 0;
            params.emplace_back(name, oneByte ? 1u : matrix ? 64u : 4u);
        }
        return material(layout(params, {"Texture0", "Texture1"}));
    }
    unsigned int word(char const* semantic) const
    {
        // Starts from a value no test expects, so a read that writes nothing cannot pass for a
        // zero. The semantics read through here are four-byte parameters.
        unsigned int value = 0xDEADu;
        ZKRMaterialParamValue out{&value, sizeof value};
        mMaterial->getParam(RALEffectSemantic(semantic))->getValue(out);
        return value;
    }
    long begins() const { return std::count(mLog.begin(), mLog.end(), "begin"); }
    void draw() { mUI.drawGeometry(*mpDevice, mGeometry); }

    ZKURefCountedPtr<ZKRMaterial> mMaterial;
    ZKGFxMaterial mUI;
    ZKGFxMaterialTestGeometry mGeometry;
};

TEST_F(ZKGFxMaterialTest, UnchangedDrawsShareOnePassAndChangesBeginAgain)
{
    mMaterial = uiMaterial();
    ASSERT_TRUE(mUI.init(mMaterial));
    mUI.resetStates();
    // The counters are static and may hold draws of an earlier test; ending a frame sets them to
    // zero.
    mUI.endFrame();
    draw();
    draw();
    EXPECT_EQ(ZKGFxMaterial::sNumUnique, 1u);
    EXPECT_EQ(ZKGFxMaterial::sNumBatched, 1u);
    EXPECT_EQ(begins(), 1);

    // Within 0.0055 in every component is the same colour.
    mUI.setColorFactor(ZKUColor(0.995f, 1.0f, 0.996f, 1.0f));
    draw();
    EXPECT_EQ(begins(), 1);
    mUI.setColorFactor(ZKUColor(0.5f, 1.0f, 1.0f, 1.0f));
    draw();
    EXPECT_EQ(begins(), 2);
    EXPECT_EQ(ZKGFxMaterial::sNumUnique, 2u);
    // Batching saves passes, not geometry: each of the four draws is submitted.
    EXPECT_EQ(mGeometry.submits, 4);

    mUI.endFrame();
    EXPECT_EQ(ZKGFxMaterial::sNumUnique, 0u);
    EXPECT_EQ(ZKGFxMaterial::sNumBatched, 0u);
    // Ending the frame also closes the pass that the draws left open.
    EXPECT_EQ(mLog.back(), "end");
}

TEST_F(ZKGFxMaterialTest, ResetStatesWritesTheRestingValues)
{
    mMaterial = uiMaterial();
    ASSERT_TRUE(mUI.init(mMaterial));
    // Values away from rest are drawn first, so the checks after resetStates show that they were
    // overwritten and not merely never set.
    mUI.setSampleMode(0);
    mUI.setTextureStageDesc(7);
    mUI.setAlphaBlending(true);
    mUI.setColorFactor(ZKUColor(0.5f, 0.25f, 0.0f, 1.0f));
    draw();
    EXPECT_EQ(word("SampleMode"), 1u) << "the one sample mode";
    EXPECT_EQ(word("TextureCombiner"), 7u);
    EXPECT_EQ(word("AlphaBlending"), 1u);
    // Each component times 256, saturated: red, green, blue, alpha bytes.
    unsigned char const colour[4] = {128, 64, 0, 255};
    unsigned int expected = 0;
    // Copying bytes compares the colour in memory order, whatever the byte order of the host.
    std::memcpy(&expected, colour, 4);
    EXPECT_EQ(word("ColorFactor"), expected);

    mUI.resetStates();
    draw();
    EXPECT_EQ(word("SampleMode"), 1u);
    EXPECT_EQ(word("TextureCombiner"), 0u);
    EXPECT_EQ(word("AlphaBlending"), 0u);
    EXPECT_EQ(word("ColorWrite"), 2u);
    EXPECT_EQ(word("ClampMode0"), 1u);
    EXPECT_EQ(word("ClampMode1"), 1u);
    float bias = 0.0f;
    // The parameter is a float read as a raw word, so its bits are copied back before comparing.
    unsigned int const bits = word("MipmapBias");
    std::memcpy(&bias, &bits, 4);
    EXPECT_FLOAT_EQ(bias, -0.5f);
    std::memcpy(&expected, "\xFF\xFF\xFF\xFF", 4);
    EXPECT_EQ(word("ColorFactor"), expected) << "white";
}

TEST_F(ZKGFxMaterialTest, AParameterTheEffectLacksIsReportedOnceAndSkipped)
{
    UIReportCapture reports;
    mMaterial = uiMaterial("StencilRef");
    ASSERT_TRUE(mUI.init(mMaterial));
    // The one report comes from init. Setting the absent parameter later adds none, as the same
    // count at the end shows.
    ASSERT_EQ(reports.lines().size(), 1u);
    EXPECT_TRUE(reports.contains("\"StencilRef\""));
    mUI.setStencilRef(3);
    // A state next to the absent one must still reach the effect.
    mUI.setStencilState(2);
    draw();
    EXPECT_EQ(word("StencilState"), 2u);
    EXPECT_EQ(mGeometry.submits, 1);
    EXPECT_EQ(reports.lines().size(), 1u);
}

TEST_F(ZKGFxMaterialTest, WithoutAMaterialInitFailsAndDrawsNothing)
{
    EXPECT_FALSE(mUI.init(ZKURefCountedPtr<IZKRMaterial>()));
    // After a failed init the other calls must still be harmless and submit nothing.
    mUI.resetStates();
    draw();
    mUI.endFrame();
    EXPECT_EQ(mGeometry.submits, 0);
}
} // namespace
