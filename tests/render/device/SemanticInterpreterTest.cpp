/*
 * Feeds small XML snippets and raw values to the semantic interpreters and checks which fields of
 * a graphics parameter block they change. A test usually builds an interpreter on the shared
 * converter, reads its cases from text, then runs it with one value after another. The block
 * belongs to the fixture and isn't cleared between runs, so a later check also shows what an
 * interpreter left alone.
 */
#include "core/xml/ZKUXMLDocument.h"
#include "render/device/SemanticInterpreterAlphaFunc.h"
#include "render/device/SemanticInterpreterAlphaRef.h"
#include "render/device/SemanticInterpreterAlphaTest.h"
#include "render/device/SemanticInterpreterAmbientMaterialSource.h"
#include "render/device/SemanticInterpreterBlendMode.h"
#include "render/device/SemanticInterpreterColor.h"
#include "render/device/SemanticInterpreterCullMode.h"
#include "render/device/SemanticInterpreterDstBlend.h"
#include "render/device/SemanticInterpreterGeneric.h"
#include "render/device/SemanticInterpreterSrcBlend.h"
#include "render/device/effect/RALStringToEnumConverterWii.h"

#include <gtest/gtest.h>

namespace
{
class SemanticInterpreterTest : public ::testing::Test
{
protected:
    // Reads the cases of a parameter element given as text.
    void read(ISemanticInterpreter& interpreter, char const* element)
    {
        // The document is a local and gone when read returns, while the interpreter runs later, so
        // it has to take over the cases during this call.
        ZKUXMLDocument document;
        // A failed ASSERT leaves only this helper; the calling test goes on with an interpreter
        // that has read nothing.
        ASSERT_TRUE(document.loadData(element));
        interpreter.readSemanticInterpretationData(document.getFirstChild());
    }
    // Interprets value into the block.
    void run(ISemanticInterpreter& interpreter, unsigned int value)
    {
        // Held in a member because setData gets a pointer, which then stays valid after run
        // returns.
        mValue = value;
        interpreter.setData(&mValue, sizeof mValue);
        interpreter.interpretSemantic(mBlock);
    }

    RALStringToEnumConverterWii mConverter;
    RALGraphicsParametersWii mBlock;
    unsigned int mValue = 0;
};

TEST_F(SemanticInterpreterTest, AlphaTestCaseOrderDecidesTheDepthTestPlace)
{
    // Both texts hold the same two cases in opposite order, and also vary the spelling: ref0 or
    // REF0, "false" or "0".
    char const* const offThenOn = "<p><case val=\"false\"/><case val=\"true\"><COMP0 val=\"GX_GEQUAL\"/>"
                                  "<ref0 val=\"128\"/></case></p>";
    char const* const onThenOff = "<p><case val=\"true\"><COMP0 val=\"GX_GEQUAL\"/><REF0 val=\"128\"/></case>"
                                  "<case val=\"0\"/></p>";
    // With the on case last, the enabled test has zBeforeTexture 1; with it first, 0. Switched
    // off, both orders give 1.
    for (auto [text, zBefore] : {std::pair{offThenOn, 1}, std::pair{onThenOff, 0}})
    {
        SemanticInterpreterAlphaTest test(mConverter);
        read(test, text);
        run(test, 1);
        RALGraphicsParametersWii::AlphaCompare const& a = mBlock.alphaCompare;
        EXPECT_EQ(a.comp0, u32(GX_GEQUAL));
        EXPECT_EQ(a.ref0, 128);
        // The text names neither comp1, ref1 nor op, yet they must hold values that let the second
        // comparison pass.
        EXPECT_EQ(a.comp1, u32(GX_ALWAYS));
        EXPECT_EQ(a.ref1, 255);
        EXPECT_EQ(a.op, u32(GX_AOP_AND));
        EXPECT_EQ(a.zBeforeTexture, zBefore);
        EXPECT_TRUE(test.AlphaTestEnabled());
        run(test, 0);
        EXPECT_EQ(mBlock.alphaCompare.comp0, u32(GX_ALWAYS));
        EXPECT_EQ(mBlock.alphaCompare.ref0, 255);
        EXPECT_EQ(mBlock.alphaCompare.zBeforeTexture, 1);
    }
}

TEST_F(SemanticInterpreterTest, AlphaFunctionOnlyWhileTheTestIsOnAndWithinItsTable)
{
    SemanticInterpreterAlphaTest test(mConverter);
    // Takes the alpha test interpreter itself, since its on or off state decides whether a
    // function is written.
    SemanticInterpreterAlphaFunc func(mConverter, test);
    read(func,
         "<p><c val=\"3\"><comp0 val=\"GX_GREATER\"/></c><c val=\"12\"><COMP0 val=\"GX_LESS\"/></c></p>");
    run(test, 0);
    // Value 3 has a case, GX_GREATER, but the test is off, so comp0 stays GX_ALWAYS.
    run(func, 3);
    EXPECT_EQ(mBlock.alphaCompare.comp0, u32(GX_ALWAYS));
    run(test, 1);
    run(func, 3);
    EXPECT_EQ(mBlock.alphaCompare.comp0, u32(GX_GREATER));
    // Neither 9 nor 0 has a case in the text, yet they differ: 9 leaves GX_GREATER in place, while
    // 0 writes GX_ALWAYS.
    run(func, 9);
    EXPECT_EQ(mBlock.alphaCompare.comp0, u32(GX_GREATER));
    run(func, 0);
    EXPECT_EQ(mBlock.alphaCompare.comp0, u32(GX_ALWAYS));
}

TEST_F(SemanticInterpreterTest, BlendFactorsComeFromTheirOwnSemanticsOnly)
{
    SemanticInterpreterBlendMode mode(mConverter);
    read(mode, "<p><c val=\"1\"><BLENDTYPE val=\"GX_BM_BLEND\"/><BLENDSRC val=\"GX_BL_ONE\"/></c></p>");
    SemanticInterpreterSrcBlend src(mConverter);
    read(src, "<p><c><BLENDSRC/></c><c val=\"2\"><blendsrc val=\"GX_BL_DSTCLR\"/></c></p>");
    SemanticInterpreterDstBlend dst(mConverter);
    read(dst, "<p><c val=\"1\"><BLENDDST val=\"GX_BL_ONE\"/></c></p>");
    run(mode, 1);
    EXPECT_EQ(mBlock.blend.type, u32(GX_BM_BLEND));
    // The mode's case names GX_BL_ONE as source, but that entry has no effect here; the source
    // factor is left to its own interpreter.
    EXPECT_EQ(mBlock.blend.srcFactor, u32(GX_BL_SRCALPHA));
    // Values without a usable case, 5 here and 11 below, leave the factor as it was.
    run(src, 5);
    EXPECT_EQ(mBlock.blend.srcFactor, u32(GX_BL_SRCALPHA));
    run(src, 2);
    EXPECT_EQ(mBlock.blend.srcFactor, u32(GX_BL_DSTCLR));
    run(src, 11);
    EXPECT_EQ(mBlock.blend.srcFactor, u32(GX_BL_DSTCLR));
    run(dst, 1);
    EXPECT_EQ(mBlock.blend.dstFactor, u32(GX_BL_ONE));
    run(mode, 0);
    EXPECT_EQ(mBlock.blend.type, u32(GX_BM_NONE));
}

TEST_F(SemanticInterpreterTest, NumberedValues)
{
    // No cases are read in this test, so the results come from what the interpreters hold by
    // themselves.
    SemanticInterpreterCullMode cull(mConverter);
    struct Case
    {
        unsigned int value;
        u32 cullMode;
    } const culls[] = {
        {3, GX_CULL_BACK}, {0, GX_CULL_ALL}, {1, GX_CULL_NONE}, {4, GX_CULL_NONE}, {~0u, GX_CULL_NONE}};
    for (Case const& c : culls)
    {
        run(cull, c.value);
        EXPECT_EQ(mBlock.cullMode, c.cullMode) << c.value;
    }
    SemanticInterpreterAlphaRef ref(mConverter);
    run(ref, 300);
    // Only the low byte is kept: 300 - 256 = 44, not a clamp to 255.
    EXPECT_EQ(mBlock.alphaCompare.ref0, 44);
    SemanticInterpreterAmbientMaterialSource ambient(mConverter);
    run(ambient, 1);
    EXPECT_EQ(mBlock.channel0.ambientSrc, u32(GX_SRC_VTX));
    EXPECT_EQ(mBlock.channel0.materialSrc, u32(GX_SRC_REG));
}

TEST_F(SemanticInterpreterTest, ColoursAndRawCopies)
{
    // The target colour is fixed at construction, here a field of the same block that is passed in
    // later.
    SemanticInterpreterColor colour(mConverter, mBlock.diffuseColor);
    float const value[4] = {0.5f, 1, 0, 1};
    colour.setData(const_cast<float*>(value), 16);
    colour.interpretSemantic(mBlock);
    // 0.5 * 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(mBlock.diffuseColor.r, 128);
    EXPECT_EQ(mBlock.diffuseColor.g, 255);
    EXPECT_EQ(mBlock.diffuseColor.b, 0);

    SemanticInterpreterGeneric generic(mConverter, "GXCullMode", &mBlock.cullMode, 4);
    EXPECT_TRUE(generic.isGeneric());
    run(generic, GX_CULL_FRONT);
    EXPECT_EQ(mBlock.cullMode, u32(GX_CULL_FRONT));
    // With no destination, the run has nothing to write; the test passes if it simply returns.
    SemanticInterpreterGeneric empty(mConverter, "Nothing", nullptr, 4);
    run(empty, 1);
}
} // namespace
