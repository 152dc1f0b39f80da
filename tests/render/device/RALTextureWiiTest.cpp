/*
 * Checks the life of a console texture: palette file bytes or an init call set it up, lock reaches
 * its levels, convert compresses it and the device binds it to a texture map. The fixture resets
 * the graphics state before each test and loads files through one loader. Compression runs through
 * a codec factory set on the device, here one with a simple two-colour codec; without a factory a
 * conversion must fail and change nothing. The last two tests check texture descriptions and
 * format tables without a device.
 */
#include "render/device/RALTextureWii.h"

#include "core/memory/SALMemoryAllocator32BWii.h"
#include "render/device/RALConversionsWii.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALSurfaceFormatHelper.h"
#include "render/device/RALTextureLoaderWii.h"
#include "resource/IZKUCodec.h"
#include "resource/ZKUCodecFactory.h"

#include "platform/console/GXDrawing.h"

#include "console/GXTexels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
SALMemoryAllocator32BWii sTextureFileMemory;

ZKURefCountedPtr<RALTextureSourceInfo> textureSourceOf(std::vector<u8> const& bytes)
{
    ZKURefCountedPtr<RALTextureSourceInfo> source(new RALTextureSourceInfo(sTextureFileMemory, bytes.size()));
    std::memcpy(source->getTextureSource(), bytes.data(), bytes.size());
    return source;
}

RALTextureInfo infoOf(unsigned int width, unsigned int height, unsigned int mipCount,
                      eRALSurfaceFormat format)
{
    RALTextureInfo info;
    info.width = width;
    info.height = height;
    info.mipCount = mipCount;
    info.surfaceFormat = format;
    return info;
}

class RALTextureWiiTest : public ::testing::Test
{
protected:
    void SetUp() override { GXStandInReset(); }

    // Loads a palette file's bytes; the texture (or null) and whether the bytes stayed as they were.
    std::unique_ptr<IRALTexture> load(std::vector<u8> const& file, RALTextureInfo& info, bool& untouched)
    {
        ZKURefCountedPtr<RALTextureSourceInfo> source = textureSourceOf(file);
        std::unique_ptr<IRALTexture> texture(mLoader.load(source, info));
        // Compared while source still holds the bytes, as a load must not change them even when it
        // refuses the file.
        untouched = std::memcmp(source->getTextureSource(), file.data(), file.size()) == 0;
        return texture;
    }

    RALDeviceWii mDevice{nullptr};
    RALTextureLoaderWii mLoader{mDevice};
};

TEST_F(RALTextureWiiTest, PaletteFilesGiveTexturesOfTheirFirstImageInPlace)
{
    struct Case
    {
        GXTexFmt gxFormat;
        int surfaceFormat; // -1: no texture
    } const cases[] = {{GX_TF_I8, 10},     {GX_TF_IA8, 11}, {GX_TF_RGB5A3, 4}, {GX_TF_RGBA8, 0},
                       {GX_TF_CMPR, 12},   {GX_TF_Z16, 20}, {GX_TF_Z24X8, 18}, {GX_CTF_A8, 9},
                       {GX_TF_RGB565, -1}, {GX_TF_I4, -1},  {GX_TF_IA4, -1}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.gxFormat);
        std::vector<u8> const file = gxtest::makeTpl(c.gxFormat, 16, 8, std::vector<u32>(128, 0x40808080));
        RALTextureInfo info;
        bool untouched = false;
        std::unique_ptr<IRALTexture> const texture = load(file, info, untouched);
        EXPECT_TRUE(untouched);
        if (c.surfaceFormat < 0)
        {
            EXPECT_EQ(texture, nullptr);
            continue;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(info.surfaceFormat, c.surfaceFormat);
        EXPECT_EQ(info.width, 16u);
        EXPECT_EQ(info.height, 8u);
        EXPECT_EQ(info.mipCount, 1u);
        // Only the last flag is set: unlike a run-length texture, this one is ready at load, with
        // no decode step.
        unsigned char const expectedFlags[4] = {0, 0, 0, 1};
        EXPECT_EQ(std::memcmp(info.flags, expectedFlags, 4), 0);
        EXPECT_EQ(texture->getTextureInfo(), info);
    }
}

TEST_F(RALTextureWiiTest, BrokenPaletteFilesGiveNoTexture)
{
    std::vector<u8> const good = gxtest::makeTpl(GX_TF_RGBA8, 16, 16, std::vector<u32>(256, 0xFF0000FF));
    // The 16 x 16 x 4 = 1024 bytes of image close the file, so with one byte gone they no longer
    // fit.
    std::vector<u8> truncated(good.begin(), good.end() - 1);
    std::vector<u8> badMagic = good;
    badMagic[0] = 0x7F;
    std::vector<u8> badOffset = good;
    badOffset[31] = 0xF0; // image data beyond the end
    for (std::vector<u8> const* file : {&truncated, &badMagic, &badOffset})
    {
        RALTextureInfo info;
        bool untouched = false;
        EXPECT_EQ(load(*file, info, untouched), nullptr);
        EXPECT_TRUE(untouched);
        EXPECT_EQ(info, RALTextureInfo::sDefaultTextureInfo);
    }
    ZKURefCountedPtr<RALTextureSourceInfo> none;
    RALTextureInfo info;
    EXPECT_EQ(mLoader.load(none, info), nullptr);
}

TEST_F(RALTextureWiiTest, LocksAddressEachLevelAndStayInsideTheTexture)
{
    RALTextureWii texture;
    ASSERT_TRUE(texture.init(mDevice, infoOf(64, 64, 3, kRALSurfaceFormat_RGBA8)));
    unsigned int pitch = 0;
    unsigned char* const level0 = texture.lock(pitch, 0, kRALCubemapFace_None);
    ASSERT_NE(level0, nullptr);
    EXPECT_EQ(pitch, 256u);
    texture.unlock();
    unsigned char* const level1 = texture.lock(pitch, 1, kRALCubemapFace_None);
    // Levels lie one after the other, so level 1 starts after the 64 x 64 x 4 = 16384 bytes of
    // level 0. Its rows are 32 texels wide, hence the pitch of 128 instead of 256.
    EXPECT_EQ(level1, level0 + GXGetTexBufferSize(64, 64, GX_TF_RGBA8, GX_TRUE, 1));
    EXPECT_EQ(pitch, 128u);
    texture.unlock();
    // Three levels are numbered 0 to 2, so 3 is the first one outside the texture. A lock that
    // gives null is not followed by an unlock.
    EXPECT_EQ(texture.lock(pitch, 3, kRALCubemapFace_None), nullptr);

    RALTextureWii empty;
    EXPECT_EQ(empty.lock(pitch, 0, kRALCubemapFace_None), nullptr);
    empty.unlock();
}

TEST_F(RALTextureWiiTest, InitRefusesFormatsTheConsoleCannotHold)
{
    RALTextureWii texture;
    EXPECT_FALSE(texture.init(mDevice, infoOf(8, 8, 1, kRALSurfaceFormat_RGB8)));
    EXPECT_FALSE(texture.init(mDevice, infoOf(8, 8, 1, kRALSurfaceFormat_None)));
    EXPECT_EQ(texture.getTextureInfo(), RALTextureInfo::sDefaultTextureInfo);
}

TEST_F(RALTextureWiiTest, ConvertKeepsTheTextureWhenItCannotConvert)
{
    RALTextureWii texture;
    RALTextureInfo const info = infoOf(16, 16, 1, kRALSurfaceFormat_RGBA8);
    ASSERT_TRUE(texture.init(mDevice, info));
    unsigned int pitch = 0;
    unsigned char* const memory = texture.lock(pitch, 0, kRALCubemapFace_None);
    texture.unlock();
    EXPECT_TRUE(texture.convert(mDevice, info));
    // Three refusals with different causes: IA8 as the target format, another width, and an
    // otherwise valid request with no codec factory on the device. The same address afterwards
    // shows that the memory was not replaced.
    EXPECT_FALSE(texture.convert(mDevice, infoOf(16, 16, 1, kRALSurfaceFormat_IA8)));
    EXPECT_FALSE(texture.convert(mDevice, infoOf(32, 16, 1, kRALSurfaceFormat_DXT1)));
    EXPECT_FALSE(texture.convert(mDevice, infoOf(16, 16, 1, kRALSurfaceFormat_DXT1))) << "no block codec";
    EXPECT_EQ(texture.getTextureInfo(), info);
    EXPECT_EQ(texture.lock(pitch, 0, kRALCubemapFace_None), memory);
    texture.unlock();
}

// Each 4 x 4 block becomes its first pixel's colour and black: index 0 where a pixel has that colour,
// 1 elsewhere. It can be told to come up one block short.
class TwoColourCodec : public IZKUCodec
{
public:
    explicit TwoColourCodec(bool shortOutput) : mShort(shortOutput) {}
    unsigned int getBlockSize() const override { return 1; }
    unsigned int encode(void* dst, unsigned int capacity, void const* src, unsigned int count) override
    {
        auto const* pixels = static_cast<u32 const*>(src);
        auto* out = static_cast<u8*>(dst);
        // The codec is told only a pixel count, so the width is fixed and it fits only images 16
        // pixels wide: 256 pixels give 256 / 16 / 4 = 4 rows of blocks.
        unsigned int const width = 16;
        unsigned int written = 0;
        for (unsigned int by = 0; by < count / width / 4 && written + 8 <= capacity; ++by)
        {
            for (unsigned int bx = 0; bx < width / 4; ++bx, written += 8)
            {
                u32 const first = pixels[by * 4 * width + bx * 4];
                // Red is in the low byte of a pixel but in the top bits of a 5-6-5 colour: pure
                // red becomes 31 << 11 = 0xF800, pure green 63 << 5 = 0x07E0.
                u32 const c0 =
                    ((first & 0xFF) >> 3) << 11 | ((first >> 8 & 0xFF) >> 2) << 5 | (first >> 16 & 0xFF) >> 3;
                u32 indices = 0;
                for (unsigned int i = 0; i < 16; ++i)
                {
                    // Two bits a pixel, the first pixel lowest. Any pixel unlike the first gets
                    // index 1, the black second colour, so a block with a third colour would lose
                    // it.
                    indices |= (pixels[(by * 4 + i / 4) * width + bx * 4 + i % 4] == first ? 0u : 1u)
                               << (2 * i);
                }
                u8 const block[8] = {
                    u8(c0),           u8(c0 >> 8), 0, 0, u8(indices), u8(indices >> 8), u8(indices >> 16),
                    u8(indices >> 24)};
                std::memcpy(out + written, block, 8);
            }
        }
        // The blocks are written either way; only the reported count drops by one 8-byte block,
        // which the conversion has to notice.
        return mShort ? written - 8 : written;
    }
    unsigned int decode(void*, unsigned int, void const*, unsigned int) override { return 0; }

private:
    bool mShort;
};

class TwoColourCodecs : public ZKUCodecFactory
{
public:
    IZKUCodec* createDXT1Codec(unsigned long, unsigned long, bool) override
    {
        // mShort is read when the codec is made, so a test can change it between two conversions.
        return new TwoColourCodec(mShort);
    }
    bool mShort = false;
};

TEST_F(RALTextureWiiTest, ConvertCompressesThroughTheDevicesCodecOrLeavesTheTexture)
{
    // Blocks of primary colours with black dots in varying places.
    u32 const colours[4] = {gxPackColor(255, 0, 0, 255), gxPackColor(0, 255, 0, 255),
                            gxPackColor(0, 0, 255, 255), gxPackColor(255, 255, 255, 255)};
    std::vector<u32> image(16 * 16);
    for (unsigned int y = 0; y < 16; ++y)
    {
        for (unsigned int x = 0; x < 16; ++x)
        {
            // The first column of a block never has a dot, so its first pixel keeps the primary
            // colour that the codec picks. At (2, 1) the sum is 4 and a dot is set; at (4, 0) it
            // is also 4, but x % 4 is 0.
            bool const dot = (x + 2 * y) % 5 == 4 && x % 4 != 0;
            image[y * 16 + x] = dot ? gxPackColor(0, 0, 0, 255) : colours[(x / 4 + y / 4) % 4];
        }
    }
    RALTextureWii texture;
    ASSERT_TRUE(texture.init(mDevice, infoOf(16, 16, 1, kRALSurfaceFormat_RGBA8)));
    unsigned int pitch = 0;
    unsigned char* const rgba8 = texture.lock(pitch, 0, kRALCubemapFace_None);
    gxEncodeTexels(GX_TF_RGBA8, image.data(), nullptr, 16, 16, rgba8);
    texture.unlock();
    std::vector<unsigned char> const before(rgba8, rgba8 + 16 * 16 * 4);
    RALTextureInfo const compressed = infoOf(16, 16, 1, kRALSurfaceFormat_DXT1);

    EXPECT_FALSE(texture.convert(mDevice, compressed)) << "no codec in the device";
    TwoColourCodecs codecs;
    codecs.mShort = true;
    mDevice.setCodecFactory(&codecs);
    EXPECT_FALSE(texture.convert(mDevice, compressed)) << "a short encoding";
    EXPECT_EQ(texture.getTextureInfo().surfaceFormat, kRALSurfaceFormat_RGBA8);
    ASSERT_EQ(texture.lock(pitch, 0, kRALCubemapFace_None), rgba8);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), rgba8));
    texture.unlock();

    codecs.mShort = false;
    ASSERT_TRUE(texture.convert(mDevice, compressed));
    EXPECT_EQ(texture.getTextureInfo(), compressed);
    // Locked again, since the earlier pointer belongs to the RGBA8 texels that were replaced.
    unsigned char const* const cmpr = texture.lock(pitch, 0, kRALCubemapFace_None);
    ASSERT_NE(cmpr, nullptr);
    std::vector<u32> decoded(16 * 16);
    gxDecodeTexels(GX_TF_CMPR, cmpr, 16, 16, decoded.data());
    texture.unlock();
    // Exact equality holds because each block has one primary colour and black, which 5-6-5 keeps
    // without loss.
    EXPECT_EQ(decoded, image);
    // codecs is local to this test while the device belongs to the fixture and lives longer, so
    // its pointer is cleared first.
    mDevice.setCodecFactory(nullptr);
}

TEST_F(RALTextureWiiTest, DeviceBindsItsTexturesToTextureMaps)
{
    std::unique_ptr<IRALTexture> texture(mDevice.createTexture());
    ASSERT_TRUE(texture->init(mDevice, infoOf(8, 8, 1, kRALSurfaceFormat_I8)));
    mDevice.bindTexture(2, texture.get());
    EXPECT_TRUE(GXStandInGetState().texMapLoaded[2]);
    EXPECT_EQ(GXStandInGetState().texMaps[2].format, GX_TF_I8);
    // The console has texture maps 0 to 7, so 8 names none of them. The null texture after it must
    // leave map 3 unloaded.
    mDevice.bindTexture(8, texture.get());
    mDevice.bindTexture(3, nullptr);
    EXPECT_FALSE(GXStandInGetState().texMapLoaded[3]);
    std::unique_ptr<IRALTextureLoader> const loader(mDevice.createTextureLoader());
    EXPECT_NE(loader, nullptr);
}

TEST(RALTextureInfoTest, EqualityIgnoresTheNameAndFormatMatchingTheFirstFlags)
{
    RALTextureInfo a = infoOf(4, 4, 1, kRALSurfaceFormat_RGBA8);
    RALTextureInfo b = a;
    a.name = ZKUnicodeStringToken(u"one");
    b.name = ZKUnicodeStringToken(u"two");
    EXPECT_EQ(a, b);
    // Flag 0 counts for equality but not for textureFormatsMatch; flag 2 does count there, as the
    // second change shows.
    b.flags[0] = 1;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.textureFormatsMatch(b));
    b.flags[2] = 1;
    EXPECT_FALSE(a.textureFormatsMatch(b));
}

TEST(RALSurfaceFormatTest, BytesPerTexelAndConsoleFormats)
{
    struct Case
    {
        // A plain int, so that the table can also hold -1, which must give 0 bytes and no console
        // format.
        int format;
        unsigned int bytes;
        int gxFormat; // -1: none
    } const cases[] = {{0, 4, GX_TF_RGBA8}, {1, 4, GX_TF_RGBA8},  {2, 3, -1},         {4, 2, GX_TF_RGB5A3},
                       {8, 8, -1},          {9, 1, GX_TF_I8},     {10, 1, GX_TF_I8},  {11, 2, GX_TF_IA8},
                       {12, 1, GX_TF_CMPR}, {18, 4, GX_TF_Z24X8}, {20, 2, GX_TF_Z16}, {21, 4, -1},
                       {22, 0, -1},         {-1, 0, -1}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.format);
        auto const format = static_cast<eRALSurfaceFormat>(c.format);
        EXPECT_EQ(RALSurfaceFormatHelper::getBytesPerTexel(format), c.bytes);
        // Starts as a format that no case expects, so a conversion that reports success without
        // setting it is caught.
        GXTexFmt gxFormat = GX_TF_I4;
        EXPECT_EQ(RALConversionsWii::convertSurfaceFormatToGX(format, gxFormat), c.gxFormat >= 0);
        if (c.gxFormat >= 0)
        {
            EXPECT_EQ(gxFormat, c.gxFormat);
        }
    }
}
} // namespace
