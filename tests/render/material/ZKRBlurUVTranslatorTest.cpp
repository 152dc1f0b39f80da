/*
 * Checks the texture matrices that the two blur translators write into an effect's parameter
 * block. The fixture declares eight 64-byte matrices; a test links a translator to the effect,
 * applies a value and reads the translations back. Linking has to come first, as it is where a
 * translator finds the matrices it will write.
 */
#include "render/material/ZKRBlurUVTranslator.h"
#include "render/material/TranslatorTestSupport.h"
#include "render/material/ZKRMultiBlurUVTranslator.h"

#include <memory>
#include <string>

namespace
{
using Floats = std::vector<float>;

class ZKRBlurUVTranslatorTest : public TranslatorTest
{
protected:
    ZKRBlurUVTranslatorTest()
    {
        for (int n = 0; n < 8; ++n)
        {
            mEffect.addParam(matrix(n).c_str(), 64);
        }
    }
    static std::string matrix(int n) { return "GXTexGenMtx[" + std::to_string(n) + "]"; }
    // The x, y and z translation of matrix n.
    Floats translation(int n)
    {
        Floats const m = mEffect.values<float>(matrix(n).c_str());
        // The matrices lie row by row, so the translation is the last float of each of the first
        // three rows.
        return {m[3], m[7], m[11]};
    }
};

TEST_F(ZKRBlurUVTranslatorTest, BlurWritesTheEightNeighboursAndReadsBackTheOffset)
{
    ZKRBlurUVTranslator blur(1.0f);
    blur.linkToEffectParams(mEffect);
    EXPECT_TRUE(blur.isActive(RALEffectSemantic()));
    apply(blur, mEffect.block(), Floats{0.01f, 0.02f});
    EXPECT_EQ(translation(0), (Floats{-0.01f, -0.02f, 0.0f}));
    EXPECT_EQ(translation(4), (Floats{0.01f, 0.0f, 0.0f}));
    EXPECT_EQ(translation(7), (Floats{0.01f, 0.02f, 0.0f}));
    Floats const m = mEffect.values<float>("GXTexGenMtx[7]");
    // The diagonal is 1 and the bottom row starts with 0, so nothing but the translation departs
    // from identity here.
    EXPECT_EQ((Floats{m[0], m[5], m[10], m[15], m[12]}), (Floats{1, 1, 1, 1, 0}));

    // Filled with -1 so that the two trailing zeros prove getParamValue writes all four floats,
    // not just the offset.
    Floats back(4, -1.0f);
    ZKRMaterialParamValue value{back.data(), 16};
    blur.getParamValue(RALEffectSemantic(), value, mEffect.block());
    EXPECT_EQ(back, (Floats{0.01f, 0.02f, 0.0f, 0.0f}));

    // One float is too short an offset.
    apply(blur, mEffect.block(), Floats{0.5f});
    EXPECT_EQ(translation(7), (Floats{0.01f, 0.02f, 0.0f}));
}

TEST_F(ZKRBlurUVTranslatorTest, MultiBlurAlternatesDirectionsAndAFreshCloneStartsHorizontal)
{
    ZKRMultiBlurUVTranslator multi;
    multi.linkToEffectParams(mEffect);
    Floats const horizontal{-3.0f / 256.0f, 0.0f, 0.0f};
    Floats const vertical{0.0f, -3.0f / 256.0f, 0.0f};
    for (Floats const& expected : {horizontal, vertical, horizontal})
    {
        apply(multi, mEffect.block(), Floats{});
        EXPECT_EQ(translation(0), expected);
        EXPECT_EQ(translation(3), Floats(3, 0.0f));
    }
    // The last pass was horizontal: matrices 0 to 6 run from -3/256 to 3/256 with matrix 3 in the
    // centre, and matrix 7 stays without an offset.
    EXPECT_EQ(translation(6), (Floats{3.0f / 256.0f, 0.0f, 0.0f}));
    EXPECT_EQ(translation(7), Floats(3, 0.0f));

    // After three passes the original's next one would be vertical, so a clone that copied the
    // phase would fail here.
    std::unique_ptr<IZKRParamTranslator> const clone(multi.clone());
    apply(*clone, mEffect.block(), Floats{});
    EXPECT_EQ(translation(0), horizontal);
}

TEST_F(ZKRBlurUVTranslatorTest, MatricesAreWrittenOnlyAsFarAsTheirParameterReaches)
{
    TranslatorTestEffect small;
    small.addParam("GXTexGenMtx[0]", 16);
    small.addParam("Guard", 4);
    ZKRBlurUVTranslator blur(1.0f);
    blur.linkToEffectParams(small);
    apply(blur, small.block(), Floats{0.5f, 0.5f});
    // 16 bytes hold just the first row. Writing all 64 would run over Guard.
    EXPECT_EQ(small.values<float>("GXTexGenMtx[0]"), (Floats{1, 0, 0, -0.5f}));
    EXPECT_EQ(small.values<float>("Guard"), Floats{0.0f});

    TranslatorTestEffect none;
    ZKRBlurUVTranslator unlinked(1.0f);
    unlinked.linkToEffectParams(none);
    EXPECT_FALSE(unlinked.isActive(RALEffectSemantic()));
}
} // namespace
