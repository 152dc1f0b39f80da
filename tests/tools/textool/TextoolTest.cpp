/*
 * Checks a texture tool from three sides: images written to a texture file and read back through
 * the device's loader, blocks compressed and decoded directly, and images drawn from short text
 * descriptions. Reading a PNG and drawing a pattern return a bool and fill an error string;
 * ASSERT_TRUE prints that string and ends the test before an unfilled image is used. The last test
 * turns this round and requires a refusal with a reason.
 */
#include "CMPREncoder.h"
#include "PNGImageReader.h"
#include "TPLFileWriter.h"
#include "TexPattern.h"

#include "core/memory/SALMemoryAllocator32BWii.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALTextureLoaderWii.h"
#include "render/device/RALTextureSourceInfo.h"
#include "render/device/RALTextureWii.h"

#include "console/GXTexels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
SALMemoryAllocator32BWii sFileMemory;

// ZK_TEST_FIXTURES must be set: getenv returns null otherwise, and a std::string cannot be built
// from null.
std::string fixture(char const* name)
{
    return std::string(std::getenv("ZK_TEST_FIXTURES")) + "/textool/" + name;
}

// Channels are numbered from the low byte: 0 red, 1 green, 2 blue, 3 alpha. For 0x80402010,
// channel 3 is 0x80 and channel 0 is 0x10.
u32 channel(u32 colour, int k)
{
    return (colour >> (8 * k)) & 0xFF;
}

// The texels of a written file as the device's texture loader reads them, decoded.
bool loadThroughDevice(std::vector<u8> const& file, GXTexFmt format, TexImage& decoded, RALTextureInfo& info)
{
    RALDeviceWii device(nullptr);
    RALTextureLoaderWii loader(device);
    ZKURefCountedPtr<RALTextureSourceInfo> source(new RALTextureSourceInfo(sFileMemory, file.size()));
    // The loader takes the file from the source's own buffer, so the bytes must be copied in
    // before load is called.
    std::memcpy(source->getTextureSource(), file.data(), file.size());
    std::unique_ptr<IRALTexture> const texture(loader.load(source, info));
    unsigned int pitch = 0;
    // A failed load and a failed lock both end as null texels, so one check covers the two and
    // decoded stays as it was.
    unsigned char* const texels = texture ? texture->lock(pitch, 0, kRALCubemapFace_None) : nullptr;
    if (texels == nullptr)
    {
        return false;
    }
    decoded.width = info.width;
    decoded.height = info.height;
    decoded.texels.assign(static_cast<std::size_t>(info.width) * info.height, 0);
    gxDecodeTexels(format, texels, info.width, info.height, decoded.texels.data());
    texture->unlock();
    return true;
}

TEST(TextoolTest, PNGRoundTripsThroughTheDeviceLoaderInEveryFormat)
{
    TexImage ramp;
    std::string error;
    ASSERT_TRUE(PNGImageReader::read(fixture("ramp.png"), ramp, error)) << error;
    ASSERT_EQ(ramp.width, 12u);
    ASSERT_EQ(ramp.height, 10u);
    EXPECT_EQ(ramp.at(3, 2), gxPackColor(60, 50, 128, 255));
    EXPECT_EQ(channel(ramp.at(11, 0), 3), 0u);

    struct Case
    {
        char const* name;
        int surfaceFormat;
        u32 colourTolerance; // per channel, opaque texels
        bool grey;           // the colour is the texel's intensity
        bool alphaIsGrey;    // alpha is the intensity too
    } const cases[] = {{"rgba8", 0, 0, false, false},
                       {"rgb5a3", 4, 4, false, false},
                       {"cmpr", 12, 40, false, false}, // a block holds one line of colours
                       {"i8", 10, 1, true, true},
                       {"ia8", 11, 1, true, false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        GXTexFmt format;
        ASSERT_TRUE(TPLFileWriter::formatFromName(c.name, format));
        TexImage decoded;
        RALTextureInfo info;
        ASSERT_TRUE(loadThroughDevice(TPLFileWriter::write(ramp, format), format, decoded, info));
        EXPECT_EQ(static_cast<int>(info.surfaceFormat), c.surfaceFormat);
        EXPECT_EQ(info.mipCount, 1u);
        ASSERT_EQ(decoded.width, 12u);
        ASSERT_EQ(decoded.height, 10u);
        for (u32 y = 0; y < ramp.height; ++y)
        {
            for (u32 x = 0; x < ramp.width; ++x)
            {
                u32 const want = ramp.at(x, y);
                u32 const got = decoded.at(x, y);
                // The weights add up to 256, so the shift divides by their sum, and adding 128
                // rounds. The texel at (3, 2) with 60, 50, 128 gives (4620 + 7500 + 3712 + 128) >>
                // 8 = 62, and white stays 255.
                u32 const luma =
                    (77 * channel(want, 0) + 150 * channel(want, 1) + 29 * channel(want, 2) + 128) >> 8;
                // Colour formats are compared only where the source is fully opaque, since a
                // transparent texel need not keep its colour. Grey formats are compared
                // everywhere, against the intensity.
                for (int k = 0; k < 3 && (c.grey || channel(want, 3) == 255); ++k)
                {
                    u32 const expected = c.grey ? luma : channel(want, k);
                    EXPECT_NEAR(channel(got, k), expected, c.colourTolerance)
                        << x << ", " << y << " channel " << k;
                }
                // Alpha has no tolerance, so the ramp may hold only alphas that every colour
                // format here keeps exactly. For i8 the decoded alpha is checked against the
                // decoded intensity, as the source alpha is not stored.
                EXPECT_EQ(channel(got, 3), c.alphaIsGrey ? channel(got, 0) : channel(want, 3))
                    << x << ", " << y;
            }
        }
    }
}

TEST(TextoolTest, CompressedBlocksKeepExactColoursAndCutOutTransparentTexels)
{
    // Two colours exact in 5:6:5, one texel of every other block transparent.
    u32 const dark = gxPackColor(0, 0, 0, 255);
    u32 const light = gxPackColor(255, 255, 255, 255);
    TexImage image{16, 8, {}};
    for (u32 y = 0; y < 8; ++y)
    {
        for (u32 x = 0; x < 16; ++x)
        {
            // Marks the top left texel of the blocks in the second and fourth block columns: (4,
            // 0), (12, 0), (4, 4) and (12, 4). Opaque blocks and blocks with a hole thus lie side
            // by side.
            bool const cut = (x / 4) % 2 == 1 && x % 4 == 0 && y % 4 == 0;
            // A cut texel is 0, which opaque black is not, as its alpha is 255; the check after
            // decoding relies on that to tell them apart.
            image.texels.push_back(cut ? 0u : ((x + y) % 2 == 0 ? dark : light));
        }
    }
    std::vector<u8> texels(gxTexelBytes(GX_TF_CMPR, 16, 8));
    CMPREncoder::encode(image, texels.data());
    std::vector<u32> decoded(16 * 8);
    gxDecodeTexels(GX_TF_CMPR, texels.data(), 16, 8, decoded.data());
    for (u32 i = 0; i < decoded.size(); ++i)
    {
        if (image.texels[i] == 0)
        {
            EXPECT_EQ(channel(decoded[i], 3), 0u) << i;
        }
        else
        {
            EXPECT_EQ(decoded[i], image.texels[i]) << i;
        }
    }
}

TEST(TextoolTest, PatternsDrawWhatTheyName)
{
    std::string error;
    TexImage image;
    // The comment line and the blank line are skipped, and a colour of six hex digits is opaque.
    ASSERT_TRUE(TexPattern::make("# a comment\n\nsolid 3 2 ff80c0\n", image, error)) << error;
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.texels, std::vector<u32>(6, gxPackColor(255, 128, 192, 255)));

    ASSERT_TRUE(TexPattern::make("checker 4 4 2 000000 ffffff80", image, error)) << error;
    EXPECT_EQ(image.at(0, 0), gxPackColor(0, 0, 0, 255));
    // Eight digits carry the alpha last, here 0x80 = 128. With cells of 2 texels, (2, 0) lies one
    // cell to the right and takes the second colour, while (2, 2) lies one right and one down and
    // is back at the first.
    EXPECT_EQ(image.at(2, 0), gxPackColor(255, 255, 255, 128));
    EXPECT_EQ(image.at(2, 2), image.at(0, 0));

    ASSERT_TRUE(TexPattern::make("gradient 1 5 000000 c8c8c8", image, error)) << error;
    EXPECT_EQ(image.at(0, 0), gxPackColor(0, 0, 0, 255));
    // Row 2 of rows 0 to 4 is halfway, and half of 0xc8 = 200 is 100.
    EXPECT_EQ(image.at(0, 2), gxPackColor(100, 100, 100, 255));
    EXPECT_EQ(image.at(0, 4), gxPackColor(200, 200, 200, 255));

    // Noise tiles: the lattice wraps, so the last column leads smoothly into the first.
    ASSERT_TRUE(TexPattern::make("noise 16 16 4 7 000000 ffffff", image, error)) << error;
    for (u32 y = 0; y < 16; ++y)
    {
        EXPECT_NEAR(channel(image.at(15, y), 0), channel(image.at(0, y), 0), 64u) << y;
    }

    // A whole ring of phase is no change; a part of one is.
    TexImage shifted;
    ASSERT_TRUE(TexPattern::make("ripple 8 8 2 0 000000 ffffff", image, error)) << error;
    ASSERT_TRUE(TexPattern::make("ripple 8 8 2 1 000000 ffffff", shifted, error)) << error;
    for (u32 i = 0; i < 64; ++i)
    {
        EXPECT_NEAR(channel(image.texels[i], 0), channel(shifted.texels[i], 0), 1u);
    }
    ASSERT_TRUE(TexPattern::make("ripple 8 8 2 0.5 000000 ffffff", shifted, error)) << error;
    EXPECT_NE(image.texels, shifted.texels);

    // A spot and a heart: the first colour in the middle, the second in the corners; the heart's
    // lobes stand above its point, so its top middle is outside and its lower middle inside.
    for (char const* shape : {"spot 16 16 ffffffff ffffff00", "heart 16 16 ffffffff ffffff00"})
    {
        SCOPED_TRACE(shape);
        ASSERT_TRUE(TexPattern::make(shape, image, error)) << error;
        EXPECT_GT(channel(image.at(8, 8), 3), 200u);
        EXPECT_EQ(channel(image.at(0, 0), 3), 0u);
        EXPECT_EQ(channel(image.at(15, 15), 3), 0u);
    }
    // The image still holds the heart, the last shape of the loop, so the order of that list
    // matters here.
    EXPECT_LT(channel(image.at(8, 0), 3), 60u);
    EXPECT_GT(channel(image.at(4, 4), 3), 200u);
    EXPECT_EQ(channel(image.at(8, 15), 3), 0u);

    // A sheet of leaves, row by row: each tile's middle is its own colour, opaque, and its corner the
    // same colour, transparent; no two leaves lie alike.
    ASSERT_TRUE(TexPattern::make("leaves 64 32 4 2 ff0000 00ff00 0000ff ffff00 00ffff ff00ff 808080 ffffff",
                                 image, error))
        << error;
    u32 const colours[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff, 0x808080, 0xffffff};
    std::vector<std::vector<u32>> alphas;
    for (u32 tile = 0; tile < 8; ++tile)
    {
        SCOPED_TRACE(tile);
        // A tile is 64 / 4 = 16 texels wide and 32 / 2 = 16 high, so tile 5 starts at x = 1 * 16
        // and y = 1 * 16.
        u32 const x = tile % 4 * 16;
        u32 const y = tile / 4 * 16;
        u32 const rgb = colours[tile];
        u32 const opaque = gxPackColor(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
        EXPECT_EQ(image.at(x + 8, y + 8), opaque);
        EXPECT_EQ(image.at(x, y), opaque & 0x00FFFFFFu);
        alphas.emplace_back();
        for (u32 ty = 0; ty < 16; ++ty)
        {
            for (u32 tx = 0; tx < 16; ++tx)
            {
                alphas.back().push_back(channel(image.at(x + tx, y + ty), 3));
            }
        }
        // The bound leaves out the entry just added, so a tile is not compared with itself. Alphas
        // alone are compared, because the colours differ anyway.
        for (std::size_t earlier = 0; earlier + 1 < alphas.size(); ++earlier)
        {
            EXPECT_NE(alphas[earlier], alphas.back()) << earlier;
        }
    }
}

TEST(TextoolTest, BadDescriptionsAndImagesAreRefusedWithAReason)
{
    // Among the leaves cases, two tiles with one colour and one tile with two colours fail on the
    // count. Nine tiles across 8 texels come with nine colours, so that case cannot be refused for
    // a wrong count.
    for (char const* description :
         {"", "# only a comment", "stripes 4 4 000000", "solid 4 4", "solid 0 4 000000",
          "solid 4 1025 000000", "solid 4 4 00000g", "solid 4 4 0000", "solid 4 4 000000 extra",
          "checker 4 4 0 000000 ffffff", "ripple 4 4 2 half 000000 ffffff", "noise 4 4 2 -1 000000 ffffff",
          "solid -4 4 000000", "leaves 8 8 2 1 ff0000", "leaves 8 8 0 1",
          "leaves 8 8 9 1 ff0000 ff0000 ff0000 ff0000 ff0000 ff0000 ff0000 ff0000 ff0000",
          "leaves 8 8 1 1 ff0000 00ff00"})
    {
        SCOPED_TRACE(description);
        TexImage image;
        std::string error;
        EXPECT_FALSE(TexPattern::make(description, image, error));
        EXPECT_FALSE(error.empty());
    }
    for (char const* file : {"notpng.png", "absent.png"})
    {
        TexImage image;
        std::string error;
        EXPECT_FALSE(PNGImageReader::read(fixture(file), image, error)) << file;
        EXPECT_FALSE(error.empty());
    }
    GXTexFmt format;
    // Names are matched by case: rgba8 is accepted in the round trip test, RGBA8 is not.
    for (char const* name : {"RGBA8", "rgb565", "i4", ""})
    {
        EXPECT_FALSE(TPLFileWriter::formatFromName(name, format)) << name;
    }
}
} // namespace
