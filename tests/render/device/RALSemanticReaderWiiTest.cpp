#include "render/device/RALSemanticReaderWii.h"

#include "core/file/ZKUMemSeeker.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLDocument.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectWii.h"
#include "render/device/SemanticInterpreterGeneric.h"

#include "console/GXState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Params = RALGraphicsParametersWii;

// Holds the device and the current effect, with helpers that go from XML text to committed
// pipeline state.
class RALSemanticReaderWiiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GXStandInReset();
        // The SAL instance is a global pointer to a member of this fixture, so TearDown has to
        // clear it before mSal is destroyed.
        SAL::setInstance(&mSal);
    }
    void TearDown() override { SAL::setInstance(nullptr); }

    // An effect read from the file's text.
    RALEffectWii& load(std::string const& text)
    {
        // Replacing the effect destroys the previous one. References, parameter infos and apply
        // lists obtained from an earlier load must not be used after this line.
        mEffect = std::make_unique<RALEffectWii>(mDevice);
        // The extra byte is the terminating zero that c_str guarantees, so the reader sees a
        // terminated file. The case of bytes without a terminator is built by hand in a later
        // test.
        ZKUMemSeeker file(text.c_str(), text.size() + 1);
        EXPECT_TRUE(mEffect->init(file));
        return *mEffect;
    }
    // An effect read from the built sample disc's effects folder.
    RALEffectWii& loadFromDisc(char const* name)
    {
        std::ifstream in(std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/effects/00_Retail/" + name,
                         std::ios::binary);
        // This check does not stop the test. A missing file reads as an empty string, and the load
        // goes on to give an effect without parameters, so later checks fail too and the streamed
        // name tells which file was absent.
        EXPECT_TRUE(in.good()) << name;
        return load(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // An effect whose file holds only the given parameters.
    RALEffectWii& loadSemantics(std::string const& children)
    {
        return load("<effect><semantics>" + children + "</semantics></effect>");
    }
    // Looks a parameter up in the current effect and gives null when the file did not yield it.
    // Callers pass upper-case names even where the file's text uses mixed case. The index is
    // required by the call and dropped here.
    RALEffectParamInfo const* param(char const* semantic)
    {
        unsigned int index = 0;
        return mEffect->getParamInfo(RALEffectSemantic(semantic), &index);
    }
    // Copies a parameter out of the current block as raw bytes, since the block has no types of
    // its own. T must be at least as wide as the parameter: a narrower parameter fills the first
    // bytes and leaves the rest zero, and a missing one gives a zero T.
    template <class T> T value(char const* semantic)
    {
        RALEffectParamInfo const* info = param(semantic);
        T out{};
        if (info != nullptr)
        {
            EXPECT_LE(info->getSize(), sizeof(T));
            std::memcpy(&out, mEffect->getCurrentBlock() + info->getOffset(), info->getSize());
        }
        return out;
    }
    GXPipelineState const& commit()
    {
        EXPECT_TRUE(mEffect->commitChanges());
        return GXStandInGetState().pipeline;
    }

    SALWii mSal;
    RALDeviceWii mDevice{nullptr};
    // Declared after the device it is built with, so it is destroyed first.
    std::unique_ptr<RALEffectWii> mEffect;
};

TEST_F(RALSemanticReaderWiiTest, TheTableKnowsEverySemanticOnceInUpperCase)
{
    RALEffectWii effect(mDevice);
    RALSemanticReaderWii reader(mDevice.getStringToEnumConverter(), effect);
    // The table's size is checked against a constant, so adding or removing a semantic means
    // changing both.
    EXPECT_EQ(reader.getNumSemantics(), RALSemanticReaderWii::kNumSemantics);
    // The names sample the families of the table, mostly at high indices such as TEV stage 15, so
    // that a family generated one element short is noticed.
    for (char const* name :
         {"ALPHABLENDENABLE", "AMBIENTMATERIALSOURCE", "GXINDSTAGE[3].WARP.ENABLED", "GXINDMTX[2].MTX",
          "GXTEVSTAGE[15].ALPHAOP.OUT", "GXTEVSTAGE[0].RASTERIZEDCOLORSWAP", "GXCHANMATCOLOR0A0",
          "GXCHANCTRLCOLOR1A1.LIGHTMASK", "APPLYSETTINGLIGHTMASKTOCHAN", "GXTEXGEN[7].ADVANCED.POSTMATRIXID",
          "GXPOSTMATRIX[19].MENABLE", "GXWRAPV[7]", "GXKONSTCOLORREG3", "GXSWAPTABLE[2].B", "ISBILLBOARDING",
          "SCROLLSPEEDV1"})
    {
        EXPECT_NE(reader.find(ZKStringToken(name)), nullptr) << name;
    }
    // Index 16 is one past the last TEV stage, which is 15.
    EXPECT_EQ(reader.find(ZKStringToken("GXTEVSTAGE[16].COLORIN.A")), nullptr);
    EXPECT_EQ(reader.find(ZKStringToken("GXCullMode")), nullptr) << "the table holds upper-cased names";

    // Width is the number of bytes a raw semantic covers in the graphics parameters. Flags take 1
    // byte and enums 4. The matrices are arrays of 4-byte floats: 24 bytes hold 6 of them, 48 hold
    // 12 and 64 hold 16.
    struct Width
    {
        char const* name;
        unsigned int width;
    } const widths[] = {{"GXSPECULARENABLED", 1},     {"GXALPHAALPHAREF1", 1},
                        {"GXTESTZBEFORETEXTURE", 1},  {"ISBILLBOARDING", 1},
                        {"GXTEVCOLORREG0", 16},       {"GXINDMTX[0].MTX", 24},
                        {"GXPOSTMATRIX[0].MMTX", 48}, {"GXTEXGENMTX[3]", 64},
                        {"GXAMBIENTCOLOR", 4},        {"GXCULLMODE", 4}};
    for (Width const& w : widths)
    {
        // A cast of null gives null, so the assertion below catches both a name missing from the
        // table and one served by another kind of interpreter.
        auto const* raw = dynamic_cast<SemanticInterpreterGeneric const*>(reader.find(ZKStringToken(w.name)));
        ASSERT_NE(raw, nullptr) << w.name;
        EXPECT_EQ(raw->getWidth(), w.width) << w.name;
    }
}

TEST_F(RALSemanticReaderWiiTest, ParametersAreLaidOutRawFirstInFieldOrder)
{
    // Six parameters are listed and four get a place. The unknown semantic is dropped, and so is
    // SortPriority, which has no type. The raw GX fields are listed in the reverse of their field
    // order, so the expected layout can only come from sorting.
    RALEffectWii& effect = loadSemantics("<p semantic=\"cullmode\" type=\"int\" default=\"1\"/>"
                                         "<p semantic=\"NotASemantic\" type=\"FLOAT16\"/>"
                                         "<p semantic=\"GXZFunc\" type=\"ENUM\" default=\"GX_GREATER\"/>"
                                         "<p semantic=\"GXBlendMode\" type=\"ENUM\" default=\"GX_BM_BLEND\"/>"
                                         "<p semantic=\"SortPriority\"/>"
                                         "<p semantic=\"MaterialDiffuse\" type=\"Color\"/>");
    ASSERT_EQ(effect.getNumParams(), 4u);
    // Offsets are the running sum of the sizes before them: 0, then 4, then 8, and 8 + 16 = 24
    // after the four floats of the colour. Raw fields come first, and MATERIALDIFFUSE precedes
    // CULLMODE although the file lists it last.
    struct Layout
    {
        char const* semantic;
        unsigned int offset;
        unsigned int size;
    } const layout[] = {
        {"GXBLENDMODE", 0, 4}, {"GXZFUNC", 4, 4}, {"MATERIALDIFFUSE", 8, 16}, {"CULLMODE", 24, 4}};
    for (unsigned int i = 0; i < 4; ++i)
    {
        RALEffectParamInfo const* info = effect.getParamInfo(i);
        EXPECT_EQ(info->getSemantic(), RALEffectSemantic(layout[i].semantic)) << i;
        EXPECT_EQ(info->getOffset(), layout[i].offset) << i;
        EXPECT_EQ(info->getSize(), layout[i].size) << i;
    }
    EXPECT_EQ(param("SORTPRIORITY"), nullptr) << "a parameter without a type takes no place";
    // The block is bytes, so this reads the low byte of the first parameter's word on a
    // little-endian host.
    EXPECT_EQ(effect.getDefaultBlock()[0], GX_BM_BLEND);
    // 28 is the whole block, 4 + 4 + 16 + 4. A freshly loaded effect starts with its current
    // values equal to its defaults.
    EXPECT_EQ(std::memcmp(effect.getCurrentBlock(), effect.getDefaultBlock(), 28), 0);

    GXPipelineState const& gx = commit();
    // CULLMODE's number is looked up rather than stored as it is: 1 stands for GX_CULL_NONE, while
    // GXZFunc and GXBlendMode name their GX constants directly.
    EXPECT_EQ(gx.cullMode, GX_CULL_NONE);
    EXPECT_EQ(gx.zFunc, GX_GREATER);
    EXPECT_EQ(gx.blendType, GX_BM_BLEND);
}

TEST_F(RALSemanticReaderWiiTest, AdjacentRawFieldsMergeIntoOneCopy)
{
    // Builds one 4-byte enum parameter for an input of TEV stage 0. The letters A to D correspond
    // to colorIn[0] to colorIn[3].
    auto input = [](char letter, char const* keyword)
    {
        return std::string("<p semantic=\"GXTevStage[0].ColorIn.") + letter + "\" type=\"ENUM\" default=\"" +
               keyword + "\"/>";
    };
    // The inputs are given out of order on purpose. Sorted by field they are four neighbours of 4
    // bytes, both in the block and in the graphics parameters, so a single copy of 16 bytes
    // starting at colorIn[0] replaces four.
    RALEffectWii& all = loadSemantics(input('D', "GX_CC_ZERO") + input('B', "GX_CC_RASC") +
                                      input('A', "GX_CC_TEXC") + input('C', "GX_CC_ONE"));
    ASSERT_EQ(all.getApplyList().size(), 1u);
    auto const* merged = static_cast<SemanticInterpreterGeneric const*>(all.getApplyList()[0]);
    EXPECT_EQ(merged->getCopyWidth(), 16u);
    EXPECT_EQ(merged->getTarget(), &all.getGraphicsParameters().tevStages[0].colorIn[0]);
    GXPipelineState const& gx = commit();
    EXPECT_EQ(gx.tev[0].colorIn[0], GX_CC_TEXC);
    EXPECT_EQ(gx.tev[0].colorIn[1], GX_CC_RASC);
    EXPECT_EQ(gx.tev[0].colorIn[2], GX_CC_ONE);
    EXPECT_EQ(gx.tev[0].colorIn[3], GX_CC_ZERO);

    // Without C there is a hole in the target after B. A and B still merge into 8 bytes, but D
    // needs its own copy of 4, since one long copy would put D's value into C's field.
    RALEffectWii& gap =
        loadSemantics(input('A', "GX_CC_TEXC") + input('B', "GX_CC_RASC") + input('D', "GX_CC_ZERO"));
    ASSERT_EQ(gap.getApplyList().size(), 2u);
    EXPECT_EQ(static_cast<SemanticInterpreterGeneric const*>(gap.getApplyList()[0])->getCopyWidth(), 8u);
    EXPECT_EQ(static_cast<SemanticInterpreterGeneric const*>(gap.getApplyList()[1])->getCopyWidth(), 4u);

    // The packed colours have red in the top byte and alpha in the lowest. 25167968 is 0x01800860,
    // giving 01, 80, 08 and 60 for r, g, b and a, and -16777216 is 0xFF000000, giving a red of FF.
    // Copying the word unchanged would reverse the channels on a little-endian host, which is why
    // these need converting.
    RALEffectWii& colours =
        loadSemantics("<p semantic=\"GXSpecularColor\" type=\"INT\" default=\"-16777216\"/>"
                      "<p semantic=\"GXAmbientColor\" type=\"DWORD\" default=\"25167968\"/>");
    EXPECT_EQ(colours.getApplyList().size(), 2u) << "packed colours are converted, never merged";
    commit();
    GXColor const ambient = colours.getGraphicsParameters().ambientColor;
    EXPECT_EQ(ambient.r, 0x01);
    EXPECT_EQ(ambient.g, 0x80);
    EXPECT_EQ(ambient.b, 0x08);
    EXPECT_EQ(ambient.a, 0x60);
    EXPECT_EQ(colours.getGraphicsParameters().specularColor.r, 0xFF);
}

TEST_F(RALSemanticReaderWiiTest, NamedSemanticsRunAfterRawOnesByPriority)
{
    // Two pairs compete for the same state. GXCullMode asks for front culling and CULLMODE for
    // value 0, and GXAlphaAlphaFunc0 asks for GX_LESS while the child of ALPHAFUNC gives COMP0 as
    // GX_GEQUAL for value 3, its default. The later interpreter wins, so the results show the
    // order.
    RALEffectWii& effect =
        loadSemantics("<p semantic=\"ALPHAFUNC\" type=\"INT\" default=\"3\">"
                      "<c val=\"3\"><COMP0 val=\"GX_GEQUAL\"/></c></p>"
                      "<p semantic=\"CULLMODE\" type=\"INT\" default=\"0\"/>"
                      "<p semantic=\"AlphaTestEnable\" type=\"BOOL\" default=\"True\"/>"
                      "<p semantic=\"GXCullMode\" type=\"ENUM\" default=\"GX_CULL_FRONT\"/>"
                      "<p semantic=\"GXAlphaAlphaFunc0\" type=\"ENUM\" default=\"GX_LESS\"/>");
    // Collected in list order and not sorted, so the comparison below also proves that the list
    // runs from low to high priority, with the two raw fields at 0.
    std::vector<float> priorities;
    for (ISemanticInterpreter const* interpreter : effect.getApplyList())
    {
        priorities.push_back(interpreter->getPriority());
    }
    EXPECT_EQ(priorities, (std::vector<float>{0, 0, 3, 4, 6}));
    GXPipelineState const& gx = commit();
    EXPECT_EQ(gx.cullMode, GX_CULL_ALL) << "CULLMODE wins over the raw field";
    EXPECT_EQ(gx.alphaComp0, GX_GEQUAL) << "ALPHAFUNC sees the test switched on";
}

TEST_F(RALSemanticReaderWiiTest, DefaultValuesByType)
{
    // Each row fills either floats or words, and the empty list tells the loop which to compare.
    // An enum without a default is all ones and an unknown keyword is 0; keywords are
    // case-sensitive, but true is not. An integer is read up to the first character that does not
    // fit. With no default, colours are white and matrices identity, but a partial default leaves
    // the rest at zero. Two tabs in a row enclose an empty component, so the colour with 0.25 and
    // 1 becomes 0.25, 0, 1, 0.
    struct Case
    {
        char const* attributes;
        std::vector<float> floats;
        std::vector<unsigned int> words;
    } const cases[] = {
        {"type=\"ENUM\"", {}, {0xFFFFFFFFu}},
        {"type=\"ENUM\" default=\"\"", {}, {0xFFFFFFFFu}},
        {"type=\"ENUM\" default=\"GX_CC_TEXC\"", {}, {8}},
        {"type=\"ENUM\" default=\"gx_cc_texc\"", {}, {0}},
        {"type=\"BOOL\" default=\"tRuE\"", {}, {1}},
        {"type=\"BOOL\" default=\"-7\"", {}, {1}},
        {"type=\"BOOL\"", {}, {0}},
        {"type=\"INT\" default=\" -12abc\"", {}, {static_cast<unsigned int>(-12)}},
        {"type=\"COLOR\"", {1, 1, 1, 1}, {}},
        {"type=\"COLOR\" default=\"0.5\"", {0.5f, 0, 0, 0}, {}},
        {"type=\"COLOR\" default=\"0.25\t\t1\"", {0.25f, 0, 1, 0}, {}},
        {"type=\"FLOAT16\" default=\"1 2 3 4\"", {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {"type=\"FLOAT16\"", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {}},
        {"type=\"FLOAT2X3\"", {1, 0, 0, 0, 1, 0}, {}},
        {"type=\"FLOAT3X4\" default=\"2\"", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {"type=\"VECTOR4\" defaultY=\"3\" defaultW=\"-1\"", {0, 3, 0, -1}, {}},
        {"type=\"FLOAT\" default=\"2.5\"", {2.5f}, {}},
    };
    for (Case const& c : cases)
    {
        // SHADOWCASTER serves as the carrier for each type in the table, because the size of its
        // place follows the type attribute and not the semantic.
        loadSemantics(std::string("<p semantic=\"SHADOWCASTER\" ") + c.attributes + "/>");
        RALEffectParamInfo const* info = param("SHADOWCASTER");
        ASSERT_NE(info, nullptr) << c.attributes;
        // Both lists hold 4-byte values, so one count gives the expected size, for example 64
        // bytes for the sixteen floats of FLOAT16.
        std::size_t const count = c.floats.empty() ? c.words.size() : c.floats.size();
        ASSERT_EQ(info->getSize(), 4 * count) << c.attributes;
        for (std::size_t i = 0; i < count; ++i)
        {
            unsigned char const* at = mEffect->getDefaultBlock() + 4 * i;
            if (c.floats.empty())
            {
                unsigned int word;
                std::memcpy(&word, at, 4);
                EXPECT_EQ(word, c.words[i]) << c.attributes << " #" << i;
            }
            else
            {
                float f;
                std::memcpy(&f, at, 4);
                EXPECT_EQ(f, c.floats[i]) << c.attributes << " #" << i;
            }
        }
    }
    // A byte keeps the low 8 bits of the number: 300 - 256 = 44.
    loadSemantics("<p semantic=\"SHADOWCASTER\" type=\"byte\" default=\"300\"/>");
    EXPECT_EQ(value<unsigned char>("SHADOWCASTER"), 44);
}

TEST_F(RALSemanticReaderWiiTest, ValuesNeverReachPastTheirParameterOrTheBlock)
{
    // A byte for a 4-byte field and a 4-byte named value: both copy what the value has.
    RALEffectWii& small = loadSemantics("<p semantic=\"GXCullMode\" type=\"BYTE\" default=\"1\"/>"
                                        "<p semantic=\"MaterialAmbient\" type=\"FLOAT\" default=\"0.5\"/>"
                                        "<p semantic=\"AlphaRef\" type=\"BYTE\" default=\"77\"/>");
    Params& block = small.getGraphicsParameters();
    // The filler in the upper three bytes shows how much the commit writes. A 1-byte parameter may
    // change only the lowest byte, so the field ends as 0xAAAAAA01.
    block.cullMode = 0xAAAAAA00;
    commit();
    EXPECT_EQ(block.cullMode, 0xAAAAAA01u);
    // The single float sets red alone: 0.5 * 255 = 127.5, which rounds to 128. The channels the
    // parameter does not have come out as 0 and are not read from the parameter that follows it.
    EXPECT_EQ(block.ambientColor.r, 128);
    EXPECT_EQ(block.ambientColor.g, 0);
    EXPECT_EQ(block.alphaCompare.ref0, 77);

    // A matrix for a 4-byte field copies 4 bytes; the rest of the block stays the parameter's.
    RALEffectWii& big =
        loadSemantics("<p semantic=\"GXNumTevStages\" type=\"FLOAT16\" default=\"0\"/>"
                      "<p semantic=\"GXTevStage[1].Order.Coord\" type=\"INT\" default=\"0\"/>");
    big.commitChanges();
    EXPECT_EQ(big.getGraphicsParameters().numTevStages, 0u);
    // The FLOAT16 parameter is 64 zero bytes. Had all of them been copied, zeros would have run on
    // over the fields after numTevStages and replaced this null coordinate.
    EXPECT_EQ(big.getGraphicsParameters().tevStages[0].orderCoord, u32(GX_TEXCOORD_NULL));
    EXPECT_EQ(big.getApplyList().size(), 2u);
}

TEST_F(RALSemanticReaderWiiTest, ValuesOutsideTheTablesAndArraysAreIgnoredOrClamped)
{
    // Two behaviours are mixed here. Numbers outside a lookup table leave the state as it was, so
    // culling, blending and the alpha comparison keep their initial values. Counts are clamped
    // instead, 40 TEV stages to 16 and 9 indirect stages to 4.
    RALEffectWii& effect =
        loadSemantics("<p semantic=\"CULLMODE\" type=\"INT\" default=\"4\"/>"
                      "<p semantic=\"SRCBLEND\" type=\"INT\" default=\"11\"/>"
                      "<p semantic=\"DESTBLEND\" type=\"INT\" default=\"-1\"/>"
                      "<p semantic=\"ALPHATESTENABLE\" type=\"BOOL\" default=\"1\"/>"
                      "<p semantic=\"ALPHAFUNC\" type=\"INT\" default=\"9\"/>"
                      "<p semantic=\"GXNumTevStages\" type=\"INT\" default=\"40\"/>"
                      "<p semantic=\"GXSetNumIndStages\" type=\"INT\" default=\"9\"/>"
                      "<p semantic=\"GXIndStage[0].Enabled\" type=\"BOOL\" default=\"1\"/>"
                      "<p semantic=\"GXIndStage[0].TevStage\" type=\"INT\" default=\"99\"/>");
    GXPipelineState const& gx = commit();
    EXPECT_EQ(gx.cullMode, GX_CULL_BACK);
    EXPECT_EQ(gx.blendSrc, GX_BL_SRCALPHA);
    EXPECT_EQ(gx.blendDst, GX_BL_INVSRCALPHA);
    EXPECT_EQ(gx.alphaComp0, GX_ALWAYS);
    EXPECT_EQ(gx.numTevStages, 16);
    EXPECT_EQ(gx.numIndStages, 4);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
    // The indirect stage names TEV stage 99, which is outside the array, so no stage may be marked
    // as using it.
    for (Params::Tev const& tev : effect.getGraphicsParameters().tevStages)
    {
        EXPECT_EQ(tev.usesIndirectStage, 0u);
    }

    // Ten slots are offered and eight are kept, one for each texture map from GX_TEXMAP0 to
    // GX_TEXMAP7.
    std::string slots;
    for (int i = 0; i < 10; ++i)
    {
        slots += "<t semantic=\"Map" + std::to_string(i) + "\"/>";
    }
    EXPECT_EQ(load("<e><textures>" + slots + "</textures></e>").getNumTextures(), 8u);
}

TEST_F(RALSemanticReaderWiiTest, TextureSlotsKeepTheirPositions)
{
    // Of the four entries, the first has no semantic and the third has a name of 128 characters,
    // and both are dropped. A dropped entry still uses up its position, so the two that remain are
    // numbered 0 and 1 in the list but sit on maps 1 and 3.
    RALEffectWii& effect =
        load("<e><textures><t default=\"ignored\"/><t semantic=\"diffuseMap\" default=\"textures/a\"/>"
             "<t semantic=\"" +
             std::string(128, 'N') +
             "\"/><t semantic=\"Detail\"/>"
             "</textures></e>");
    ASSERT_EQ(effect.getNumTextures(), 2u);
    auto const* first = static_cast<RALEffectTextureInfoWii const*>(effect.getTextureInfo(0u));
    EXPECT_EQ(first->getSemantic(), RALEffectSemantic("DIFFUSEMAP"));
    EXPECT_EQ(first->getIndex(), 1u);
    EXPECT_EQ(first->getTexMap(), GX_TEXMAP1);
    EXPECT_EQ(first->getDefaultName(), ZKUnicodeStringToken(u"textures/a"));
    EXPECT_EQ(static_cast<RALEffectTextureInfoWii const*>(effect.getTextureInfo(1u))->getTexMap(),
              GX_TEXMAP3);
}

TEST_F(RALSemanticReaderWiiTest, LightingChannelsAndTheirLights)
{
    // The keyword GX_DF_SIGHT is read as GX_DF_SIGN. Light numbers become mask bits: 0 sets bit 0,
    // 2.7 is cut to 2 and sets bit 2, and 1 + 4 = 5. The numbers 9 and -3 add nothing, and the
    // empty entry leaves the mask unchanged.
    RALEffectWii& effect =
        load("<e><materialLightingSrc>"
             "<c channelID=\"GX_COLOR1A1\" enable=\"true\" diffusionFunc=\"GX_DF_SIGHT\" attn=\"GX_AF_SPOT\" "
             "ambientSrc=\"GX_SRC_REG\"><lights><l>0</l><l>2.7</l><l>9</l><l/><l>-3</l></lights></c>"
             "<c channelID=\"GX_ALPHA0\" enable=\"1\"/>"
             "</materialLightingSrc></e>");
    Params::ChanControl const& one = effect.getGraphicsParameters().channel1;
    EXPECT_EQ(one.enable, 1u);
    EXPECT_EQ(one.diffuseFn, u32(GX_DF_SIGN));
    EXPECT_EQ(one.attnFn, u32(GX_AF_SPOT));
    EXPECT_EQ(one.ambientSrc, u32(GX_SRC_REG));
    EXPECT_EQ(one.materialSrc, u32(GX_SRC_VTX));
    EXPECT_EQ(one.lightMask, 5u);
    EXPECT_EQ(effect.getGraphicsParameters().channel0.enable, 0u) << "other channel ids change nothing";

    // The reference points into the fixture's current effect, so it outlives this statement, but
    // the load ends the life of the previous effect and of everything read through it above. With
    // no channelID the entry goes to channel 0; yes does not count as true, and the other
    // attributes take their defaults.
    Params::ChanControl const& zero = load("<e><materialLightingSrc><c diffusionFunc=\"GX_DF_SIGN\" "
                                           "enable=\"yes\"/></materialLightingSrc></e>")
                                          .getGraphicsParameters()
                                          .channel0;
    EXPECT_EQ(zero.enable, 0u);
    EXPECT_EQ(zero.diffuseFn, u32(GX_DF_NONE));
    EXPECT_EQ(zero.attnFn, u32(GX_AF_NONE));
    EXPECT_EQ(zero.ambientSrc, u32(GX_SRC_VTX));
    EXPECT_EQ(zero.materialSrc, u32(GX_SRC_VTX));
    EXPECT_EQ(zero.channelId, u32(GX_COLOR0A0));
    EXPECT_EQ(zero.lightMask, 0u);
}

TEST_F(RALSemanticReaderWiiTest, FilesThatDoNotParseOrEndUnterminatedGiveTheEmptyEffect)
{
    // Broken input is not an error to the caller: load still expects init to succeed, and the
    // effect behaves as if the file had been empty. The last text names a translator before it
    // breaks off, and even that name is not kept.
    for (char const* text : {"<effect><semantics><p semantic=\"CULLMODE\" type=\"INT\"", "", "plain text",
                             "<effect><translator name=\"x\"/><semantics>"})
    {
        RALEffectWii& effect = load(text);
        EXPECT_EQ(effect.getNumParams(), 0u) << text;
        EXPECT_EQ(effect.getNumTextures(), 0u) << text;
        EXPECT_EQ(effect.getParamTranslatorName(),
                  ZKUnicodeStringToken(IRALEffect::getDefaultTranslatorFilename()));
        EXPECT_EQ(commit().cullMode, GX_CULL_BACK);
    }
    // No terminating zero in the file's bytes.
    std::string const text = "<e><translator name=\"Effects/Water.trn\"/><semantics>"
                             "<p semantic=\"ZEnable\" type=\"BOOL\" default=\"0\"/></semantics></e>";
    // Copying the characters without the string's terminator gives a file that ends right after
    // its last tag. The load helper cannot be used because it passes the terminator along.
    std::vector<char> bytes(text.begin(), text.end());
    RALEffectWii effect(mDevice);
    ZKUMemSeeker file(bytes.data(), bytes.size());
    EXPECT_TRUE(effect.init(file));
    EXPECT_EQ(effect.getNumParams(), 1u);
    EXPECT_EQ(effect.getParamTranslatorName(), ZKUnicodeStringToken(u"Effects/Water.trn"));
}

TEST_F(RALSemanticReaderWiiTest, OnlyTheFirstSemanticsElementIsRead)
{
    RALEffectWii& effect =
        load("<e><semantics><p semantic=\"ZEnable\" type=\"BOOL\" default=\"0\"/></semantics>"
             "<semantics><p semantic=\"GXZFunc\" type=\"ENUM\" default=\"GX_NEVER\"/></semantics>"
             "</e>");
    EXPECT_EQ(effect.getNumParams(), 1u);
    GXPipelineState const& gx = commit();
    EXPECT_FALSE(gx.zEnable);
    // The second element asks for GX_NEVER; the depth function staying at its initial GX_LEQUAL
    // shows that it was skipped.
    EXPECT_EQ(gx.zFunc, GX_LEQUAL);
}

TEST_F(RALSemanticReaderWiiTest, TheSampleDiscsEffectsLoad)
{
    // One row per sample file: the parameters it yields, some semantics that must be among them,
    // and the pipeline state expected after a commit with the defaults.
    struct Expected
    {
        char const* file;
        unsigned int params;
        std::vector<char const*> semantics;
        bool lit;
        GXBlendMode blend;
        bool zWrite;
        GXCullMode cull;
    } const effects[] = {
        {"wiieffect.xml",
         17,
         {"MATERIALAMBIENT", "GXTEVSTAGE[0].COLORIN.B", "APPLYSETTINGLIGHTMASKTOCHAN"},
         true,
         GX_BM_NONE,
         true,
         GX_CULL_BACK},
        {"decon.xml",
         20,
         {"SHADOWCASTER", "SORTPRIORITY", "ISBILLBOARDING", "MATERIALDIFFUSE"},
         true,
         GX_BM_NONE,
         true,
         GX_CULL_BACK},
        {"water.xml",
         18,
         {"ALPHABLENDENABLE", "SRCBLEND", "DESTBLEND", "ZWRITEENABLE", "SCROLLSPEEDU0", "GXTEXGENMTX[0]"},
         false,
         GX_BM_BLEND,
         false,
         GX_CULL_BACK},
        {"sky.xml",
         11,
         {"CULLMODE", "ZWRITEENABLE", "GXTEVSTAGE[0].COLORIN.D"},
         false,
         GX_BM_NONE,
         false,
         GX_CULL_NONE},
    };
    for (Expected const& e : effects)
    {
        RALEffectWii& effect = loadFromDisc(e.file);
        EXPECT_EQ(effect.getNumParams(), e.params) << e.file;
        for (char const* semantic : e.semantics)
        {
            EXPECT_NE(param(semantic), nullptr) << e.file << " " << semantic;
        }
        ASSERT_EQ(effect.getNumTextures(), 1u) << e.file;
        EXPECT_EQ(effect.getTextureInfo(0u)->getSemantic(), RALEffectSemantic("TEXTURE0"));
        EXPECT_EQ(effect.getTextureInfo(0u)->getDefaultName(), ZKUnicodeStringToken(u"textures/missing"));
        EXPECT_EQ(effect.getParamTranslatorName(),
                  ZKUnicodeStringToken(IRALEffect::getDefaultTranslatorFilename()));

        GXPipelineState const& gx = commit();
        EXPECT_EQ(gx.numTexGens, 1) << e.file;
        EXPECT_EQ(gx.tev[0].map, u32(GX_TEXMAP0)) << e.file;
        EXPECT_EQ(gx.chans[0].enable, e.lit) << e.file;
        EXPECT_EQ(gx.blendType, e.blend) << e.file;
        EXPECT_EQ(gx.zUpdate, e.zWrite) << e.file;
        EXPECT_EQ(gx.cullMode, e.cull) << e.file;
        // The error count is reset only in SetUp, so an error caused by one file is also reported
        // for the files after it. The first name printed is the one to look at.
        EXPECT_EQ(GXStandInErrorCount(), 0u) << e.file;
    }
    // The loop leaves its last file, sky.xml, as the current effect. The value is read as raw
    // bits, and 0xBF800000 is the float -1.
    EXPECT_EQ(value<unsigned int>("SORTPRIORITY"), 0xBF800000u) << "sky.xml draws first";
    loadFromDisc("water.xml");
    EXPECT_EQ(commit().blendSrc, GX_BL_SRCALPHA);
    EXPECT_EQ(commit().blendDst, GX_BL_INVSRCALPHA);
}

TEST_F(RALSemanticReaderWiiTest, ACommitCostsAFixedNumberOfCallsAndApplyingParametersNone)
{
    RALEffectWii& effect = loadFromDisc("decon.xml");
    RALEffectParamInfo const* last = effect.getParamInfo(effect.getNumParams() - 1);
    // Copies the block as a material would hold it. Parameters are laid out in rising offset
    // order, so the end of the last one is the length of the whole block.
    std::vector<unsigned char> material(effect.getCurrentBlock(),
                                        effect.getCurrentBlock() + last->getOffset() + last->getSize());
    RALEffectParamInfo const* diffuse = param("MATERIALDIFFUSE");
    ASSERT_NE(diffuse, nullptr);
    float const red[4] = {1, 0, 0, 1};
    std::memcpy(material.data() + diffuse->getOffset(), red, sizeof red);

    // Cull, channels 8; one generator 3; indirect stages 1; one TEV stage 10; blend, alpha and depth
    // 5; colour registers 7; swap tables 4.
    unsigned int const kCallsPerCommit = 38;
    // Repeating the pass with unchanged values shows that the cost stays the same and does not
    // depend on what was set before.
    for (int pass = 0; pass < 3; ++pass)
    {
        unsigned int const before = GXStandInStateCallCount();
        // Takes the whole material block at once and only moves memory. The graphics calls come
        // with beginPass, which commits the block.
        effect.applyParams(material.data());
        EXPECT_EQ(GXStandInStateCallCount(), before) << "parameters move as one copy";
        effect.beginPass(0);
        EXPECT_EQ(GXStandInStateCallCount() - before, kCallsPerCommit) << pass;
    }
    // The material's red has replaced the file's own diffuse colour on channel 0, which proves
    // that the committed values came from the copied block.
    EXPECT_EQ(GXStandInGetState().pipeline.matColor[0].g, 0);
    EXPECT_EQ(GXStandInGetState().pipeline.matColor[0].r, 255);
}
} // namespace
