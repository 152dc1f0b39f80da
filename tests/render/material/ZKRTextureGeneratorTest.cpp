// Texture generators built from descriptions: colour fills and layer blends into new textures,
// sizes, thresholds, skipped operations and descriptions, and reloading in place.
#include "render/material/ZKRTextureGenerator.h"
#include "TextureLoadingTestSupport.h"
#include "render/device/RALTextureHeaderRLE.h"
#include "render/material/IZKRTextureGenerator.h"
#include "render/material/ZKRTexture.h"
#include "render/material/ZKRTextureGeneratorsSet.h"
#include "render/material/ZKRTextureGeneratorsSetFactory.h"
#include "render/material/ZKRTextureManipulator.h"
#include "render/model/MorphMaps.h"
#include "resource/ZKUCodecFactory.h"

#include "console/GXTexels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
using VectorPtr = ZKURefCountedPtr<IZKPropertyVector>;

// Puts the maps under one token of a fresh map and takes the vector straight back out, because the
// set factory's create and reload are given the vector, not a map around it.
VectorPtr listOf(std::initializer_list<MapPtr> maps)
{
    return withMaps(newMap(), kTextureGenDescsToken, maps)->getPropertyVector(kTextureGenDescsToken);
}

MapPtr fill(float r, float g, float b)
{
    return with(with(newMap(), kTextureGenOpNameToken, ZKStringToken("ColorFill")), kColorFillToken,
                ZKUVector3(r, g, b));
}

// A null alpha leaves the alpha property out of the description altogether instead of writing a
// default. The mask test depends on that difference: without the property the whole mask tints,
// with 0.5 the bytes below half leave the texel alone.
MapPtr blend(char16_t const* layer, ZKUVector3 const& tint, float const* alpha = nullptr)
{
    MapPtr map = with(newMap(), kTextureGenOpNameToken, ZKStringToken("LayerBlender"));
    map = with(map, kLayerBlenderTextureToken, ZKUnicodeStringToken(layer));
    map = with(map, kLayerBlenderColorToken, tint);
    return alpha != nullptr ? with(map, kLayerBlenderAlphaToken, *alpha) : map;
}

MapPtr generator(char const* name, std::initializer_list<MapPtr> ops)
{
    return withMaps(with(newMap(), kNameToken, ZKStringToken(name)), kTextureGenOpsToken, ops);
}

// Registers small layer files under names that the descriptions refer to, then builds generator
// sets from such descriptions. The layer sizes matter: the masks and the red strip are 8 x 4,
// "red" is 8 x 8 and "wide" 128 x 64, so a test picks its layer by the size it needs as well as by
// its colour.
class ZKRTextureGeneratorTest : public TextureLoadingTest
{
protected:
    ZKRTextureGeneratorTest()
    {
        // This is the same codec factory that runLength() hands to the writer of the run-length
        // file.
        mDevice.setCodecFactory(&mCodecs);
        // An 8 x 4 mask whose texel i has the value 8 i (255 for the last), as a palette file and as
        // a run-length file of its linear bytes; a red RGBA layer; a 128 x 64 mask.
        for (unsigned int i = 0; i < 32; ++i)
        {
            // 8 * 31 would be 248 and leave the last texel short of full weight. With 255 its
            // weight is exactly 1, so the tint can be compared without a tolerance.
            mMask[i] = static_cast<unsigned char>(i == 31 ? 255 : 8 * i);
        }
        std::vector<u32> greys(32);
        for (unsigned int i = 0; i < 32; ++i)
        {
            greys[i] = gxPackColor(mMask[i], mMask[i], mMask[i], 255);
        }
        std::vector<u8> const mask = gxtest::makeTpl(GX_TF_I8, 8, 4, greys);
        addFile(u"mask", std::string(mask.begin(), mask.end()));
        // runLength() encodes mMask, so this has to come after the loop that fills it.
        addFile(u"mask.rlet", runLength());
        addFile(u"red", tpl(gxPackColor(255, 0, 0, 255), 8));
        std::vector<u8> const redStrip =
            gxtest::makeTpl(GX_TF_RGBA8, 8, 4, std::vector<u32>(32, gxPackColor(255, 0, 0, 255)));
        addFile(u"redstrip", std::string(redStrip.begin(), redStrip.end()));
        // The texels are plain zeros because this layer serves for its size.
        std::vector<u8> const wide = gxtest::makeTpl(GX_TF_I8, 128, 64, std::vector<u32>(128 * 64, 0));
        addFile(u"wide", std::string(wide.begin(), wide.end()));
    }

    std::string runLength()
    {
        RALTextureInfo info;
        info.width = 8, info.height = 4, info.surfaceFormat = kRALSurfaceFormat_I8;
        std::vector<unsigned char> file;
        // The check is EXPECT_TRUE because a fatal gtest assertion returns without a value and
        // cannot stand in a function that returns a string.
        EXPECT_TRUE(RALTextureHeaderRLE::write(info, mMask, 1, {}, mCodecs, file));
        return std::string(file.begin(), file.end());
    }

    std::unique_ptr<ZKRTextureGeneratorsSet> build(std::initializer_list<MapPtr> descriptions) const
    {
        // The set returned by create is a raw pointer, which the caller owns from here on.
        return std::unique_ptr<ZKRTextureGeneratorsSet>(mSetFactory.create(*listOf(descriptions)));
    }

    // The colour of texel i (row after row) of an 8-wide generated texture.
    static ZKUColor texel(ZKRTexture& texture, unsigned int i)
    {
        // Takes and releases its own lock on each call, so it must not be used while the test
        // holds one. The index counts in rows of 8 whatever the real width is: i = 9 is column 1,
        // row 1, also on a 256-wide texture.
        unsigned int pitch = 0;
        unsigned char const* const texels = texture.lock(pitch, 0, kRALCubemapFace_None);
        ZKUColor colour;
        texture.getColorValueForPixel(texels, pitch, i % 8, i / 8, colour);
        texture.unlock();
        return colour;
    }

    unsigned char mMask[32] = {};
    ZKUCodecFactory mCodecs;
    // Needs the manager and the device of the base fixture, which are constructed before the
    // members of this class.
    ZKRTextureGeneratorsSetFactory mSetFactory{*mpManager, mDevice};
};

TEST_F(ZKRTextureGeneratorTest, TexturesTakeTheSizeTheirLayersAskForAndFillsOnlyGet256)
{
    float const alpha = 0.5f;
    MapPtr inactive = blend(u"wide", ZKUVector3(1, 1, 1), &alpha);
    // Switched off, the operation still belongs to the generator, and its layer's 128 x 64 still
    // decides the size of the new texture.
    inactive = with(inactive, kActiveToken, false);
    auto const set =
        build({generator("plain", {fill(0.2f, 0.4f, 0.6f)}), generator("sized", {fill(0, 0, 0), inactive})});
    ASSERT_EQ(set->getNumberTextures(), 2u);
    EXPECT_EQ(set->getTextureGenerator(0)->getName(), ZKStringToken("plain"));
    ZKURefCountedPtr<ZKRTexture> plain;
    ASSERT_TRUE(set->generateTexture(0, plain));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getRalInfo().width, 256u);
    EXPECT_EQ(plain->getRalInfo().height, 256u);
    // The fill components were chosen to fall on whole bytes (0.2 * 255 = 51, 0.4 * 255 = 102, 0.6
    // * 255 = 153), which lets the colour be compared exactly.
    EXPECT_EQ(texel(*plain, 9), ZKUColor(51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1.0f));
    ZKURefCountedPtr<ZKRTexture> sized;
    ASSERT_TRUE(set->generateTexture(1, sized)); // the inactive blend is skipped
    EXPECT_EQ(sized->getRalInfo().width, 128u);
    EXPECT_EQ(sized->getRalInfo().height, 64u);
    // A texture handed in is painted in place.
    ZKURefCountedPtr<ZKRTexture> const kept = plain;
    // Since kept holds a reference, the first texture stays alive, and a newly made one could not
    // reuse its address and pass the comparison by chance.
    ASSERT_TRUE(set->generateTexture(0, plain));
    EXPECT_EQ(plain, kept);
    // Indices beyond the set answer nothing.
    ZKURefCountedPtr<ZKRTexture> none;
    // The set holds two generators, so 2 is the first index past the end.
    EXPECT_FALSE(set->generateTexture(2, none));
    EXPECT_FALSE(none);
    EXPECT_EQ(set->getTextureGenerator(2), nullptr);
    EXPECT_TRUE(set->getDestinationMaterials(7).empty());
}

TEST_F(ZKRTextureGeneratorTest, MasksTintFromTheirThresholdWhetherStoredPlainOrRunLength)
{
    ZKUVector3 const white(1, 1, 1);
    float const half = 0.5f;
    for (char16_t const* mask : {u"mask", u"mask.rlet"})
    {
        // Comparing with a u16string compares the characters; two char16_t pointers would compare
        // addresses.
        SCOPED_TRACE(mask == std::u16string(u"mask") ? "plain" : "run-length");
        auto const set = build({generator("all", {fill(0.2f, 0.2f, 0.2f), blend(mask, white)}),
                                generator("half", {fill(0.2f, 0.2f, 0.2f), blend(mask, white, &half)})});
        ASSERT_EQ(set->getNumberTextures(), 2u);
        for (unsigned long index : {0ul, 1ul})
        {
            ZKURefCountedPtr<ZKRTexture> texture;
            ASSERT_TRUE(set->generateTexture(index, texture));
            ASSERT_EQ(texture->getRalInfo().width, 8u);
            for (unsigned int i = 0; i < 32; ++i)
            {
                float const weight = mMask[i] / 255.0f;
                // The threshold 0.5 is 127.5 of 255. The mask goes in steps of 8, so texel 15 with
                // 120 stays below it and texel 16 with 128 passes.
                bool const touched = index == 0 || mMask[i] >= 128;
                // Blending white over 0.2 gives 0.2 * (1 - w) + w, which is 0.2 + 0.8 * w. Texel
                // 16 has w = 128 / 255, about 0.502, and so comes to about 0.602. A texel under
                // the threshold keeps the fill.
                float const expected = touched ? 0.2f + 0.8f * weight : 0.2f;
                // One byte step of tolerance allows for the rounding when the blend is stored in 8
                // bits.
                EXPECT_NEAR(texel(*texture, i).r, expected, 1.0f / 255) << index << " " << i;
            }
            EXPECT_EQ(texel(*texture, 31), ZKUColor(1, 1, 1, 1)); // 255 takes the tint exactly
        }
    }
}

TEST_F(ZKRTextureGeneratorTest, AnRGBALayerOverwritesAndUnknownOrBrokenOperationsAreLeftOut)
{
    MapPtr unknown = with(newMap(), kTextureGenOpNameToken, ZKStringToken("Sparkle"));
    float const nan = std::numeric_limits<float>::quiet_NaN();
    auto const set = build({
        generator("overwritten", {fill(0, 1, 0), blend(u"redstrip", ZKUVector3(0, 0, 1))}),
        with(newMap(), kNameToken, ZKStringToken("no operations")), // no entry: the next moves down
        generator("skipping", {unknown, fill(0, 0, 1), blend(u"absent", ZKUVector3(1, 1, 1)), fill(nan, 0, 0),
                               blend(u"mask", ZKUVector3(nan, 0, 0)), fill(1, 0, 0)}),
    });
    // Three descriptions give two generators, so positions in the set need not match positions in
    // the list.
    ASSERT_EQ(set->getNumberTextures(), 2u);
    EXPECT_EQ(set->getTextureGenerator(1)->getName(), ZKStringToken("skipping"));
    auto const* const skipping = dynamic_cast<ZKRTextureGenerator const*>(set->getTextureGenerator(1));
    ASSERT_NE(skipping, nullptr);
    // Of six operations four are gone: the unknown name, the layer without a file, and the fill
    // and the blend with a NaN component. The count is taken before anything is generated, so they
    // were dropped while the set was built.
    EXPECT_EQ(skipping->getNumGenOperators(), 2u); // the two fills with finite colours
    ZKURefCountedPtr<ZKRTexture> overwritten;
    ASSERT_TRUE(set->generateTexture(0, overwritten));
    // The green fill is covered, and the blue tint has no effect on a layer that brings its own
    // colours: the layer's red remains.
    EXPECT_EQ(texel(*overwritten, 5), ZKUColor(1, 0, 0, 1));
    ZKURefCountedPtr<ZKRTexture> last;
    ASSERT_TRUE(set->generateTexture(1, last));
    EXPECT_EQ(texel(*last, 5), ZKUColor(1, 0, 0, 1)); // the last fill ran last
}

TEST_F(ZKRTextureGeneratorTest, LayersOfAnotherSizeStopTheListAndGeneratorsWithoutOperationsFail)
{
    auto const set =
        build({generator("mismatch", {fill(0, 0, 1), blend(u"red", ZKUVector3(0, 1, 0)), fill(0, 1, 0)}),
               generator("empty", {})});
    // An empty list of operations still makes an entry, whereas a description with no list at all
    // makes none, as the previous test shows.
    ASSERT_EQ(set->getNumberTextures(), 2u);
    // A 16 x 16 texture given by the caller: the 8 x 8 layer does not fit it.
    ZKURefCountedPtr<IZKRTexture> const made =
        mpFactory->create(16, 16, 1, kRALSurfaceFormat_RGBA8, false, false);
    ZKURefCountedPtr<ZKRTexture> texture(dynamic_cast<ZKRTexture*>(made.get()));
    // The given texture keeps its 16 x 16 size instead of taking the layer's, which is what brings
    // about the mismatch.
    EXPECT_FALSE(set->generateTexture(0, texture));
    EXPECT_EQ(texel(*texture, 0), ZKUColor(0, 0, 1, 1)); // the fill before it ran, the one after not
    unsigned int pitch = 0;
    // A lock that succeeds here shows that the failed run gave its own back.
    EXPECT_NE(texture->lock(pitch, 0, kRALCubemapFace_None), nullptr); // left unlocked
    texture->unlock();
    ZKURefCountedPtr<ZKRTexture> empty;
    EXPECT_FALSE(set->generateTexture(1, empty));
    EXPECT_TRUE(empty); // made, left unpainted
}

TEST_F(ZKRTextureGeneratorTest, DestinationMaterialsAndReloadingInPlace)
{
    MapPtr coat = generator("coat", {fill(0, 0, 1)});
    ZKURefCountedPtr<IZKPropertyVector> const materials(new (kAllocBucketGeneral) ZKPropertyVector);
    for (char16_t const* name : {u"materials/body", u"materials/tail"})
    {
        // The type and the value are passed separately and have to agree.
        materials->addProperty(kPropertyType_unicodestringtoken,
                               ZKPropertyValueFactory::private_create_calledFromMacro(
                                   kAllocBucketGeneral, ZKUnicodeStringToken(name)));
    }
    coat = with(coat, kDestinationMaterialsToken, materials);
    auto const set = build({coat});
    ASSERT_EQ(set->getDestinationMaterials(0).size(), 2u);
    // The materials come back in the order in which they were added.
    EXPECT_EQ(set->getDestinationMaterials(0)[1], ZKUResourceName(u"materials/tail"));

    mSetFactory.reload(*set, *listOf({generator("renamed", {fill(1, 0, 0)})}));
    ZKURefCountedPtr<ZKRTexture> texture;
    ASSERT_TRUE(set->generateTexture(0, texture));
    // The reload reached the operation inside the existing generator: the fill was blue when the
    // set was built.
    EXPECT_EQ(texel(*texture, 0), ZKUColor(1, 0, 0, 1));
    EXPECT_EQ(set->getTextureGenerator(0)->getName(), ZKStringToken("coat")); // names are not read again
    // Other shapes, or an operation of another type at the same place, change nothing.
    mSetFactory.reload(*set, *listOf({generator("c", {fill(0, 1, 0), fill(0, 1, 0)})}));
    // The three lists differ from the set in turn by the number of operations, the number of
    // generators and the type of the first operation.
    mSetFactory.reload(*set, *listOf({generator("c", {fill(0, 1, 0)}), generator("d", {fill(0, 1, 0)})}));
    mSetFactory.reload(*set, *listOf({generator("c", {blend(u"mask", ZKUVector3(0, 1, 0))})}));
    ASSERT_TRUE(set->generateTexture(0, texture));
    // Red is what the one accepted reload left behind; the fills of the refused lists would have
    // painted green.
    EXPECT_EQ(texel(*texture, 0), ZKUColor(1, 0, 0, 1));
}
} // namespace
