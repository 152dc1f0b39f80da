/*
 * Checks how a set of parameter translators is read from XML text, linked to an effect and looked
 * up by meta semantic. A test loads its elements, asks the resulting translator for an entry, and
 * checks the entry's kind with a cast or its effect by applying a value to the effect's block and
 * reading the platform parameter back. Linking has to come before applying: an entry that was not
 * linked leaves the block as it was. Lookups ignore case, and an entry loaded later replaces an
 * earlier one under the same key.
 */
#include "render/material/TranslatorTestSupport.h"
#include "render/material/ZKRColorParamTranslator.h"
#include "render/material/ZKRDwordSetParamTranslator.h"
#include "render/material/ZKRLightrigParamTranslator.h"
#include "render/material/ZKRParamApplier.h"
#include "render/material/ZKRPassThroughParamTranslator.h"

#include "render/material/ZKRBlurUVTranslator.h"
#include "render/material/ZKRBoolSetParamTranslator.h"
#include "render/material/ZKRMultiBlurUVTranslator.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace
{
class ZKRMaterialTranslatorTest : public TranslatorTest
{
protected:
    // The effect all tests start from: a 16-byte Tint and a 4-byte Alpha. A test that needs more
    // parameters has to add them before it links, because linking is what ties an entry to its
    // parameter.
    ZKRMaterialTranslatorTest()
    {
        mEffect.addParam("Tint", 16);
        mEffect.addParam("Alpha", 4);
    }
};

TEST_F(ZKRMaterialTranslatorTest, EmptyOrMalformedFilesPassEveryParameterThroughOnDemand)
{
    // An empty root, XML that breaks off and no text at all must each give a translator without
    // entries, not a null pointer, so that a bad file still leaves materials with plain
    // pass-throughs.
    for (std::string const text : {"<Translators/>", "<Translators><broken", ""})
    {
        SCOPED_TRACE(text);
        ZKURefCountedPtr<ZKRMaterialTranslator> const translator = load(text);
        ASSERT_TRUE(translator);
        EXPECT_EQ(translator->numParamTranslators(), 0u);
        translator->linkToEffectParams(mEffect);

        // The first request for a semantic without an entry makes a pass-through and stores it,
        // which raises the count from 0 to 1. The second request, in other case, must find that
        // same object. The new entry is already linked, since the effect was linked beforehand:
        // its size is the 4 bytes of Alpha.
        IZKRParamTranslator* const alpha = translator->getTranslatorForSemantic(RALEffectSemantic("Alpha"));
        ASSERT_NE(alpha, nullptr);
        EXPECT_EQ(translator->getTranslatorForSemantic(RALEffectSemantic("aLPHA")), alpha);
        EXPECT_EQ(translator->numParamTranslators(), 1u);
        EXPECT_TRUE(alpha->isActive(RALEffectSemantic()));
        EXPECT_EQ(alpha->getSize(RALEffectSemantic()), 4u);
        apply(*alpha, mEffect.block(), std::vector<float>{0.25f});
        EXPECT_EQ(mEffect.values<float>("Alpha"), std::vector<float>{0.25f});

        // A semantic the effect lacks still gives an object and not null. It is inactive and has
        // size 0, which is how a caller can tell it from a working one.
        IZKRParamTranslator* const missing =
            translator->getTranslatorForSemantic(RALEffectSemantic("Missing"));
        ASSERT_NE(missing, nullptr);
        EXPECT_FALSE(missing->isActive(RALEffectSemantic()));
        EXPECT_EQ(missing->getSize(RALEffectSemantic()), 0u);
    }
}

TEST_F(ZKRMaterialTranslatorTest, ElementsOfUnknownOrMiscasedTypesOrLackingNamesAreLeftOut)
{
    // Elements a to h each have one reason to be dropped: a type in the wrong case, no type, an
    // unknown type, an empty PlatformSemantic, no MetaSemantic, a LightRig without
    // PlatformSemantic, an empty MetaSemantic, and none at all. The loose text must not disturb
    // the reading either, so that only element i is left.
    ZKURefCountedPtr<ZKRMaterialTranslator> const translator =
        loadElements(R"(<a paramType="passthrough" MetaSemantic="Lower" PlatformSemantic="Tint"/>)"
                     R"(<b MetaSemantic="NoType" PlatformSemantic="Tint"/>)"
                     R"(<c paramType="Sparkle" MetaSemantic="Unknown" PlatformSemantic="Tint"/>)"
                     R"(<d paramType="Color" MetaSemantic="EmptyPlatform" PlatformSemantic=""/>)"
                     R"(<e paramType="Color" PlatformSemantic="Tint"/>)"
                     R"(<f paramType="LightRig" MetaSemantic="Diffuse"/>)"
                     R"(<g paramType="BlurUV" MetaSemantic=""/>)"
                     R"(<h paramType="MultiBlurUV"/>)"
                     "text between elements"
                     R"(<i paramType="Color" MetaSemantic="Kept" PlatformSemantic="Tint"/>)");
    ASSERT_TRUE(translator);
    EXPECT_EQ(translator->numParamTranslators(), 1u);
    // The cast matters as well as the lookup: a pass-through under this key would not be a
    // ZKRColorParamTranslator and would fail here.
    EXPECT_NE(
        dynamic_cast<ZKRColorParamTranslator*>(translator->findParamTranslator(RALEffectSemantic("KEPT"))),
        nullptr);
}

// PassThrough is more lenient than LightRig, whose element is dropped when it has no
// PlatformSemantic. The entry here counts as loaded, but linking finds no parameter for it, so it
// stays inactive with size 0.
TEST_F(ZKRMaterialTranslatorTest, APassThroughWithoutPlatformSemanticIsKeptAndLinksToNothing)
{
    ZKURefCountedPtr<ZKRMaterialTranslator> const translator =
        loadElements(R"(<a paramType="PassThrough" MetaSemantic="Glow"/>)");
    ASSERT_EQ(translator->numParamTranslators(), 1u);
    translator->linkToEffectParams(mEffect);
    IZKRParamTranslator* const glow = translator->findParamTranslator(RALEffectSemantic("Glow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->isActive(RALEffectSemantic()));
    EXPECT_EQ(glow->getSize(RALEffectSemantic()), 0u);
}

TEST_F(ZKRMaterialTranslatorTest, EveryLightRigIsStoredUnderLightRigSoTheLastOneStays)
{
    // For a LightRig the MetaSemantic chooses a row of the rig and is not the key. All three
    // elements therefore share the key LightRig, each replaces the one before, and the count ends
    // at 1.
    ZKURefCountedPtr<ZKRMaterialTranslator> const translator = loadElements(
        R"(<a paramType="LightRig" MetaSemantic="Diffuse" PlatformSemantic="Tint"/>)"
        R"(<b paramType="LightRig" MetaSemantic="Ambient" PlatformSemantic="Tint"/>)"
        R"(<c paramType="LightRig" MetaSemantic="Specular" PlatformSemantic="Tint" PackColor="1"/>)");
    ASSERT_EQ(translator->numParamTranslators(), 1u);
    auto const* const rig = dynamic_cast<ZKRLightrigParamTranslator*>(
        translator->findParamTranslator(RALEffectSemantic("LightRig")));
    ASSERT_NE(rig, nullptr);
    // Specular is row 2, and a row is four floats or 16 bytes, so the offset is 2 * 16 = 32. An
    // Ambient rig left in place would give 48 instead.
    EXPECT_EQ(rig->getRowOffset(), 32u);
    EXPECT_TRUE(rig->getPackColor());
}

TEST_F(ZKRMaterialTranslatorTest, TheLaterOfTwoElementsWithOneMetaSemanticWins)
{
    // Tint and TINT are one key because semantics compare without regard to case. The two elements
    // differ in type so that the kind of the remaining entry shows which of them won.
    ZKURefCountedPtr<ZKRMaterialTranslator> const translator =
        loadElements(R"(<a paramType="Color" MetaSemantic="Tint" PlatformSemantic="Tint"/>)"
                     R"(<b paramType="PassThrough" MetaSemantic="TINT" PlatformSemantic="Tint"/>)");
    ASSERT_EQ(translator->numParamTranslators(), 1u);
    EXPECT_NE(dynamic_cast<ZKRPassThroughParamTranslator*>(
                  translator->findParamTranslator(RALEffectSemantic("Tint"))),
              nullptr);
}

TEST_F(ZKRMaterialTranslatorTest, ClonesKeepTheLinksOfTheirSource)
{
    ZKURefCountedPtr<ZKRMaterialTranslator> const translator =
        loadElements(R"(<a paramType="Color" MetaSemantic="Colour" PlatformSemantic="Tint"/>)");
    std::vector<float> const white{1, 1, 1, 1};

    // This clone is taken before the source is linked, so its colour entry has no target. Applying
    // white through it must leave the first byte of Tint at 0.
    ZKURefCountedPtr<IZKRMaterialTranslator> const unlinked = translator->clone();
    apply(*unlinked->getTranslatorForSemantic(RALEffectSemantic("Colour")), mEffect.block(), white);
    EXPECT_EQ(mEffect.values<std::uint8_t>("Tint")[0], 0);

    translator->linkToEffectParams(mEffect);
    // A clone taken after linking has entries of its own, as the differing pointers show, yet
    // needs no link call: white goes straight through and 1.0 becomes the byte 255.
    ZKURefCountedPtr<IZKRMaterialTranslator> const linked = translator->clone();
    ASSERT_NE(linked->getTranslatorForSemantic(RALEffectSemantic("Colour")),
              translator->getTranslatorForSemantic(RALEffectSemantic("Colour")));
    apply(*linked->getTranslatorForSemantic(RALEffectSemantic("Colour")), mEffect.block(), white);
    EXPECT_EQ(mEffect.values<std::uint8_t>("Tint")[0], 255);
    // Pass-throughs made later by the clone link to the same effect.
    apply(*linked->getTranslatorForSemantic(RALEffectSemantic("Alpha")), mEffect.block(),
          std::vector<float>{2.0f});
    EXPECT_EQ(mEffect.values<float>("Alpha"), std::vector<float>{2.0f});

    // The set of semantics covers the entry read from the XML and also the Alpha pass-through that
    // the clone made on demand a few lines above.
    IZKRMaterialTranslator::SemanticSet semantics;
    linked->getParamSemantics(semantics);
    EXPECT_EQ(semantics,
              (IZKRMaterialTranslator::SemanticSet{RALEffectSemantic("Colour"), RALEffectSemantic("Alpha")}));
}

TEST_F(ZKRMaterialTranslatorTest, ValueSetsCollectTheirParametersBySetIndex)
{
    mEffect.addParam("Mode", 4);
    mEffect.addParam("Flag", 1);
    // A set without val and one with val -3 both end up as index 0, so three set elements give two
    // sets. Applying 0 then writes Mode 4 from the first and Flag 1 from the second. In set 2 the
    // last vector4 has five numbers, of which the first four reach Tint. The three-number vector4
    // before it must not show in the result.
    ZKURefCountedPtr<ZKRMaterialTranslator> const translator = loadElements(
        R"(<s paramType="DwordSet" MetaSemantic="Blend">)"
        R"(<set><p name="Mode" type="dword">4</p></set>)"
        R"(<set val="-3"><p name="Flag" type="bool">true</p></set>)"
        R"(<set val="2"><p name="Mode" type="dword">9</p><p name="Flag" type="texture">x.tpl</p>)"
        R"(<p name="Flag" type="Bool">1</p><p type="dword">1</p><p name="Tint" type="vector4">1,2,3</p>)"
        R"(<p name="Flag" type="bool"></p><p name="Tint" type="vector4">0.5,0.25,0,1,7</p></set>)"
        "</s>");
    auto* const set = dynamic_cast<ZKRDwordSetParamTranslator*>(
        translator->findParamTranslator(RALEffectSemantic("Blend")));
    ASSERT_NE(set, nullptr);
    translator->linkToEffectParams(mEffect);
    EXPECT_EQ(set->numSets(), 2u);

    apply(*set, mEffect.block(), std::vector<std::uint32_t>{0});
    EXPECT_EQ(mEffect.values<std::uint32_t>("Mode"), std::vector<std::uint32_t>{4});
    EXPECT_EQ(mEffect.values<std::uint8_t>("Flag"), std::vector<std::uint8_t>{1});

    // Choosing another set overwrites what the former one wrote: Mode goes from 4 to 9. The checks
    // here cover Mode and Tint but not Flag.
    apply(*set, mEffect.block(), std::vector<std::uint32_t>{2});
    EXPECT_EQ(mEffect.values<std::uint32_t>("Mode"), std::vector<std::uint32_t>{9});
    EXPECT_EQ(mEffect.values<float>("Tint"), (std::vector<float>{0.5f, 0.25f, 0.0f, 1.0f}));
}
TEST_F(ZKRMaterialTranslatorTest, TheDiscsDefaultTranslatorHasOneTranslatorOfEachKind)
{
    // This test reads real data, so it needs the sample disc's folder at run time and stops at the
    // next line if the file can't be opened.
    std::ifstream file(std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/effects/00_Retail/ParamTrans.trn");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    ZKURefCountedPtr<ZKRMaterialTranslator> const translator = load(text.str());
    // The eight entries are the eight semantics looked up below, so an entry added to or lost from
    // the file shows up here first.
    ASSERT_EQ(translator->numParamTranslators(), 8u);
    auto const kind = [&](char const* semantic)
    { return translator->findParamTranslator(RALEffectSemantic(semantic)); };
    EXPECT_NE(dynamic_cast<ZKRPassThroughParamTranslator*>(kind("tintColor")), nullptr);
    EXPECT_NE(dynamic_cast<ZKRPassThroughParamTranslator*>(kind("TextureTransform0")), nullptr);
    EXPECT_NE(dynamic_cast<ZKRColorParamTranslator*>(kind("MaterialAmbient")), nullptr);
    EXPECT_NE(dynamic_cast<ZKRLightrigParamTranslator*>(kind("LightRig")), nullptr);
    EXPECT_NE(dynamic_cast<ZKRDwordSetParamTranslator*>(kind("AlphaTestMode")), nullptr);
    EXPECT_NE(dynamic_cast<ZKRMultiBlurUVTranslator*>(kind("MultiBlurStep")), nullptr);
    // typeid compares the exact class, where dynamic_cast would also accept a class derived from
    // ZKRBlurUVTranslator. If the entry were missing, typeid of the dereferenced null pointer
    // would throw std::bad_typeid and so fail the test.
    EXPECT_EQ(typeid(*kind("BlurOffset")), typeid(ZKRBlurUVTranslator));
    auto* const blend = dynamic_cast<ZKRBoolSetParamTranslator*>(kind("AlphaBlendEnable"));
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->numSets(), 2u);
}
} // namespace
