// Run-length texture files, their decoding into device textures, the copiers between the console's
// texel layouts, texel arithmetic and the run-time converter.
#include "core/math/ZKUColor.h"
#include "core/memory/SALMemoryAllocator32BWii.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEncodedTextureRLE.h"
#include "render/device/RALRuntimeTextureConverter.h"
#include "render/device/RALTextureCodecRLE.h"
#include "render/device/RALTextureCopierARGB.h"
#include "render/device/RALTextureCopierCMPR.h"
#include "render/device/RALTextureHeaderRLE.h"
#include "render/device/RALTextureLoaderRLE.h"
#include "render/device/RALTextureManipUtil.h"
#include "render/device/RALTextureWii.h"
#include "resource/IZKUCodec.h"
#include "resource/ZKUCodecFactory.h"

#include "platform/console/GXDrawing.h"

#include "console/OS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
SALMemoryAllocator32BWii sFileMemory;

RALTextureInfo infoOf(unsigned int width, unsigned int height, eRALSurfaceFormat format)
{
    RALTextureInfo info;
    info.width = width;
    info.height = height;
    info.mipCount = 1;
    info.surfaceFormat = format;
    return info;
}

ZKURefCountedPtr<RALTextureSourceInfo> sourceOf(std::vector<unsigned char> const& bytes)
{
    ZKURefCountedPtr<RALTextureSourceInfo> source(new RALTextureSourceInfo(sFileMemory, bytes.size()));
    // An empty vector may give a null data pointer, which memcpy must not get even for zero bytes.
    // The truncation test passes such an empty file.
    if (!bytes.empty())
    {
        std::memcpy(source->getTextureSource(), bytes.data(), bytes.size());
    }
    return source;
}

// A run-length file of the texels (laid out as the device keeps them), encoded with the keys.
std::vector<unsigned char> rletOf(RALTextureInfo const& info, std::vector<unsigned char> const& texels,
                                  unsigned long elementSize, std::vector<unsigned long> const& keys)
{
    ZKUCodecFactory codecs;
    std::vector<unsigned char> file;
    EXPECT_TRUE(RALTextureHeaderRLE::write(info, texels.data(), elementSize, keys, codecs, file));
    return file;
}

// Reads what the factory's codecs are handed and answers with a set count.
class RecordingCodec : public IZKUCodec
{
public:
    unsigned int getBlockSize() const override { return 4; }
    unsigned int encode(void*, unsigned int, void const*, unsigned int) override { return 0; }
    // Writes nothing to the destination: it notes the two counts and returns sAnswer as the number
    // of elements decoded, so a test can choose a full or a short decode without building a real
    // stream.
    unsigned int decode(void*, unsigned int capacity, void const*, unsigned int count) override
    {
        sCapacity = capacity;
        sCount = count;
        return sAnswer;
    }
    // Static, because the test never holds the codec object that RecordingCodecs makes. The values
    // are not reset between tests, so set sAnswer before each decode whose result matters.
    static inline unsigned int sCapacity = 0;
    static inline unsigned int sCount = 0;
    static inline unsigned int sAnswer = 0;
};

class RecordingCodecs : public ZKUCodecFactory
{
public:
    IZKUCodec* createMultiKeyRLECodec(unsigned long, unsigned long, unsigned long const*, unsigned long,
                                      bool) override
    {
        return new RecordingCodec;
    }
};

class RALTextureEncodingTest : public ::testing::Test
{
protected:
    // The members are already built when this body runs, so the device can be given its codecs
    // here. sReports keeps the last test's texts until it is cleared; it is static because the
    // lambda captures nothing and so reaches only static data.
    RALTextureEncodingTest()
    {
        GXStandInReset();
        mDevice.setCodecFactory(&mCodecs);
        sReports.clear();
        mPrevious = OSStandInSetReportHandler([](char const* text) { sReports.emplace_back(text); });
    }
    ~RALTextureEncodingTest() override { OSStandInSetReportHandler(mPrevious); }

    std::unique_ptr<IRALTexture> load(std::vector<unsigned char> const& file, RALTextureInfo& info)
    {
        // The local reference to the source ends on return, while callers decode the texture
        // later. A texture that still needs the file's bytes must therefore hold its own
        // reference.
        ZKURefCountedPtr<RALTextureSourceInfo> source = sourceOf(file);
        return std::unique_ptr<IRALTexture>(mLoader.load(source, info));
    }

    // The level-0 bytes of a device texture.
    static std::vector<unsigned char> texelsOf(IRALTexture& texture, unsigned long count)
    {
        unsigned int pitch = 0;
        unsigned char const* const texels = texture.lock(pitch, 0, kRALCubemapFace_None);
        std::vector<unsigned char> bytes(texels, texels + count);
        texture.unlock();
        return bytes;
    }

    static inline std::vector<std::string> sReports;
    OSStandInReportHandler mPrevious = nullptr;
    // The order of these three matters: the loader is built from the device, so the device comes
    // first, and members are destroyed in reverse, so the codecs outlive the device that points to
    // them.
    ZKUCodecFactory mCodecs;
    RALDeviceWii mDevice{nullptr};
    RALTextureLoaderRLE mLoader{mDevice};
};

TEST_F(RALTextureEncodingTest, RunLengthFilesDecodeIntoDeviceTexturesTexelForTexel)
{
    RALTextureInfo const info = infoOf(16, 8, kRALSurfaceFormat_RGBA8);
    // Distinct bytes, then a long run of the key.
    std::vector<unsigned char> texels(16 * 8 * 4, 0x11);
    // Bytes 0 to 39 get 0x20 to 0x47, none equal to the key byte 0x11, and the other 472 of the
    // 512 stay key. Forty divides by 1, 2 and 4, so the run starts on an element boundary at each
    // width.
    for (unsigned int i = 0; i < 40; ++i)
    {
        texels[i] = static_cast<unsigned char>(i + 0x20);
    }
    for (unsigned long elementSize : {1ul, 2ul, 4ul})
    {
        SCOPED_TRACE(elementSize);
        RALTextureInfo loadedInfo;
        std::unique_ptr<IRALTexture> const encoded =
            load(rletOf(info, texels, elementSize, {0x11, 0x1111, 0x11111111}), loadedInfo);
        ASSERT_NE(encoded, nullptr);
        EXPECT_EQ(loadedInfo.width, 16u);
        EXPECT_EQ(loadedInfo.height, 8u);
        EXPECT_EQ(loadedInfo.surfaceFormat, kRALSurfaceFormat_RGBA8);
        unsigned char const flags[4] = {0, 1, 0, 0}; // kept through device loss, not yet decoded
        EXPECT_EQ(std::memcmp(loadedInfo.flags, flags, 4), 0);
        unsigned int pitch = 0;
        EXPECT_EQ(encoded->lock(pitch, 0, kRALCubemapFace_None), nullptr);

        IRALTexture* target = nullptr;
        IRALTexture* scratch = nullptr;
        ASSERT_TRUE(encoded->decodeTexture(mDevice, target, scratch));
        // decodeTexture fills the null pointer with a new texture that the caller has to delete.
        // Owning it here also frees it if a later assertion ends the test.
        std::unique_ptr<IRALTexture> const owned(target);
        EXPECT_EQ(scratch, nullptr);
        EXPECT_EQ(target->getTextureInfo().flags[3], 1);
        EXPECT_EQ(texelsOf(*target, texels.size()), texels);
        // Decoding again reuses the target.
        ASSERT_TRUE(encoded->decodeTexture(mDevice, target, scratch));
        EXPECT_EQ(target, owned.get());
    }
    // Lone keys would make the stream longer than the texels it decodes to: no encoding.
    std::vector<unsigned char> alternating(16 * 8 * 4);
    // Texels alternate between 0x22222222 and 0x11111111, so each of the 64 key texels stands
    // alone and no run is long enough to pay for marking a key.
    for (unsigned int i = 0; i < alternating.size(); ++i)
    {
        alternating[i] = (i / 4) % 2 != 0 ? 0x11 : 0x22;
    }
    std::vector<unsigned char> buffer(2 * alternating.size());
    RALTextureHeaderRLE::Header header;
    header.surfaceFormat = kRALSurfaceFormat_RGBA8;
    header.elementSize = 4;
    header.width = 16;
    header.height = 8;
    header.bufferSize = buffer.size();
    header.keys.push_back(0x11111111);
    header.data = buffer.data();
    RALTextureCodecRLE codec(header, mCodecs, false);
    EXPECT_FALSE(codec.encodeTexture(RALTextureCopier(info, alternating.data(), 0)));
}

TEST_F(RALTextureEncodingTest, TheHeaderFeedsTheCodecItsEncodedElementsAndAShortDecodeFails)
{
    RecordingCodecs codecs;
    // 400 bytes at 4 bytes an element are the 100 elements the codec should be told of. That
    // differs from the 32 texels of the 8 x 4 target, so mixing up the two counts would show.
    std::vector<unsigned char> data(400);
    RALTextureHeaderRLE::Header header;
    header.surfaceFormat = kRALSurfaceFormat_RGBA8;
    header.elementSize = 4;
    header.width = 8;
    header.height = 4;
    header.bufferSize = header.encodedSize = 400;
    header.data = data.data();
    RALTextureCodecRLE codec(header, codecs, false);
    RALTextureWii target;
    ASSERT_TRUE(target.init(mDevice, infoOf(8, 4, kRALSurfaceFormat_RGBA8)));
    unsigned int pitch = 0;
    RALTextureCopier copier(target.getTextureInfo(), target.lock(pitch, 0, kRALCubemapFace_None), pitch);
    // 32 is the full 8 x 4 texels. One fewer, 31, must turn into a failure, since a decode counts
    // as complete only when the codec returns the whole number of texels.
    RecordingCodec::sAnswer = 32;
    EXPECT_TRUE(codec.decodeTexture(copier));
    EXPECT_EQ(RecordingCodec::sCount, 100u);
    EXPECT_EQ(RecordingCodec::sCapacity, 32u);
    RecordingCodec::sAnswer = 31;
    EXPECT_FALSE(codec.decodeTexture(copier));
    // Another size or format than the header's is refused before decoding.
    RALTextureCopier other(infoOf(8, 8, kRALSurfaceFormat_RGBA8), copier.GetTexels(), pitch);
    EXPECT_FALSE(codec.decodeTexture(other));
    target.unlock();
}

TEST_F(RALTextureEncodingTest, TruncatedAndCorruptFilesGiveNoTexture)
{
    RALTextureInfo const info = infoOf(8, 4, kRALSurfaceFormat_RGBA8);
    // The file is a 36-byte header of nine four-byte fields, one 4-byte key at bytes 36 to 39,
    // then the encoded data. Cutting it to 35 or 39 bytes therefore loses the last byte of the
    // header or of the key.
    std::vector<unsigned char> const good = rletOf(info, std::vector<unsigned char>(128, 3), 4, {0x03030303});
    // Field n sits at byte 4n, most significant byte first. Each call patches a fresh copy of
    // good, so a case has exactly one changed field. Field 0 is the surface format, 1 the element
    // size, 3 the width, 6 the buffer size, 7 the encoded size and 8 the key count.
    auto withField = [&](unsigned int index, unsigned int value)
    {
        std::vector<unsigned char> file = good;
        file[4 * index] = static_cast<unsigned char>(value >> 24);
        file[4 * index + 1] = static_cast<unsigned char>(value >> 16);
        file[4 * index + 2] = static_cast<unsigned char>(value >> 8);
        file[4 * index + 3] = static_cast<unsigned char>(value);
        return file;
    };
    // The huge counts would slip through a check that wraps at 32 bits. A key count of 0xFFFFFFFF
    // times 4 plus the 36 header bytes wraps to 32, and an encoded size of 0xFFFFFFF0 plus 40
    // wraps to 24; both would seem to fit in the file. The reason is a part of the expected
    // report.
    struct Case
    {
        char const* what;
        std::vector<unsigned char> file;
        char const* reason;
    } const cases[] = {
        {"empty", {}, "shorter than its header"},
        {"header cut", std::vector<unsigned char>(good.begin(), good.begin() + 35),
         "shorter than its header"},
        {"keys cut", std::vector<unsigned char>(good.begin(), good.begin() + 39), "keys run past"},
        {"key count huge", withField(8, 0xFFFFFFFF), "keys run past"},
        {"data cut", std::vector<unsigned char>(good.begin(), good.end() - 1), "encoded data runs past"},
        {"encoded size huge", withField(7, 0xFFFFFFF0), "encoded data runs past"},
        {"buffer size beyond", withField(6, 0x10000), "encoded data runs past"},
        {"element size 3", withField(1, 3), "element size"},
        {"element size 0", withField(1, 0), "element size"},
        {"compressed format", withField(0, kRALSurfaceFormat_DXT1), "surface format"},
        {"format beyond", withField(0, 0x80000000), "surface format"},
        {"element wider than texel", withField(0, kRALSurfaceFormat_IA8), "surface format"},
        {"width 0", withField(3, 0), "empty or beyond"},
        {"huge size", withField(4, 0x10000), "empty or beyond"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        sReports.clear();
        RALTextureInfo loaded;
        EXPECT_EQ(load(c.file, loaded), nullptr);
        EXPECT_EQ(loaded, RALTextureInfo::sDefaultTextureInfo);
        ASSERT_EQ(sReports.size(), 1u);
        EXPECT_NE(sReports[0].find(c.reason), std::string::npos) << sReports[0];
    }
    // A stream that decodes to fewer texels than the texture holds fails to decode.
    std::vector<unsigned char> shortStream = withField(7, 4);
    RALTextureInfo loaded;
    std::unique_ptr<IRALTexture> const texture = load(shortStream, loaded);
    // Loading succeeds, since an encoded size of 4 lies within the file. Only the decode finds
    // that one 4-byte element does not give the 32 texels of an 8 x 4 texture.
    ASSERT_NE(texture, nullptr);
    IRALTexture* target = nullptr;
    IRALTexture* scratch = nullptr;
    EXPECT_FALSE(texture->decodeTexture(mDevice, target, scratch));
    // A failed decode may still have created the target. If it did not, the pointer is null and
    // delete does nothing.
    delete target;
    // Without a codec factory on the device nothing is read.
    mDevice.setCodecFactory(nullptr);
    EXPECT_EQ(load(good, loaded), nullptr);
}

TEST_F(RALTextureEncodingTest, IntensityTexturesAreTiledAfterDecodingWhenTheirHeightAllowsIt)
{
    // Intensity tiles are 8 x 4 texels in 32 bytes. A height of 8 is two whole rows of tiles; 6
    // leaves half a row, and the decode refuses it although the file loads.
    for (unsigned int height : {6u, 8u})
    {
        SCOPED_TRACE(height);
        RALTextureInfo const info = infoOf(16, height, kRALSurfaceFormat_I8);
        std::vector<unsigned char> linear(16 * height);
        for (unsigned int i = 32; i < linear.size(); ++i)
        {
            linear[i] = static_cast<unsigned char>(i);
        }
        RALTextureInfo loaded;
        std::unique_ptr<IRALTexture> const encoded = load(rletOf(info, linear, 1, {0}), loaded);
        ASSERT_NE(encoded, nullptr);
        IRALTexture* target = nullptr;
        IRALTexture* scratch = nullptr;
        bool const decoded = encoded->decodeTexture(mDevice, target, scratch);
        // Both textures are taken over before the result is checked, so neither leaks when the
        // height is refused or an assertion ends the test.
        std::unique_ptr<IRALTexture> const ownedTarget(target), ownedScratch(scratch);
        if (height == 6)
        {
            EXPECT_FALSE(decoded);
            continue;
        }
        ASSERT_TRUE(decoded);
        // The stream holds rows, not tiles: it is decoded as it is into the scratch texture, and
        // the target then gets the tiled copy.
        EXPECT_EQ(texelsOf(*scratch, linear.size()), linear);
        std::vector<unsigned char> const tiled = texelsOf(*target, linear.size());
        // Texel (11, 6): second tile across, second tile row, row 2 of the tile, column 3.
        EXPECT_EQ(tiled[(1 * 2 + 1) * 32 + 2 * 8 + 3], linear[6 * 16 + 11]);
        EXPECT_EQ(tiled[(1 * 2 + 0) * 32 + 3 * 8 + 7], linear[7 * 16 + 7]);
    }
}

TEST(RALTextureManipUtilTest, SubtractingAndAddingStopAtTheirBounds)
{
    struct Case
    {
        bool add;
        // The bound is a floor when subtracting and a limit when adding. A result under the floor
        // drops to 0 and the whole value counts as taken: 10 - 4 = 6 is under 8, so the value
        // becomes 0 and 10 is returned, while with a floor of 5 it stays 6 and 4 is returned.
        // Adding stops at the limit: 250 + 10 gives 255 and returns 5.
        unsigned char value, amount, bound;
        unsigned char expectedValue;
        int expectedResult;
    } const cases[] = {
        {false, 10, 4, 8, 0, 10},     {false, 10, 4, 5, 6, 4},      {false, 3, 10, 0, 0, 3},
        {false, 200, 0, 0, 200, 0},   {true, 250, 10, 255, 255, 5}, {true, 10, 20, 255, 30, 20},
        {true, 250, 10, 200, 250, 0}, // a limit below the value adds nothing and never wraps
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        unsigned char value = c.value;
        int const result = c.add ? RALTextureManipUtil::addColorValue(value, c.amount, c.bound)
                                 : RALTextureManipUtil::subtractColorValue(value, c.amount, c.bound);
        EXPECT_EQ(value, c.expectedValue);
        EXPECT_EQ(result, c.expectedResult);
    }
}

TEST(RALTextureManipUtilTest, TexelsAreAddressedInTheConsolesTiles)
{
    std::vector<unsigned char> texels(16 * 8 * 4);
    unsigned char *r, *g, *b, *a;
    // RGBA8 tiles are 4 x 4 texels in 64 bytes: 32 bytes of alpha and red pairs, then 32 of green
    // and blue pairs. Texel (5, 6) is in tile 1 x 4 + 1 = 5, at byte 320, and is number 2 x 4 + 1
    // = 9 there, so alpha is at 320 + 18 = 338 and green 32 bytes later at 370.
    ASSERT_TRUE(RALTextureManipUtil::calcTPLColorComponentPositionsStatic(
        5, 6, 16, texels.data(), kRALSurfaceFormat_RGBA8, 64, r, g, b, a));
    EXPECT_EQ(a - texels.data(), 338);
    EXPECT_EQ(r - texels.data(), 339);
    EXPECT_EQ(g - texels.data(), 370);
    EXPECT_EQ(b - texels.data(), 371);
    ASSERT_TRUE(RALTextureManipUtil::calcTPLColorComponentPositionsStatic(
        11, 6, 16, texels.data(), kRALSurfaceFormat_I8, 16, r, g, b, a));
    // An intensity texel has one byte, which is handed back as alpha; the red pointer is null, so
    // callers must test it before use.
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(a - texels.data(), 3 * 32 + 2 * 8 + 3);
    // IA8 is a format the console can hold, but this function has no layout for it and returns
    // false.
    EXPECT_FALSE(RALTextureManipUtil::calcTPLColorComponentPositionsStatic(
        0, 0, 16, texels.data(), kRALSurfaceFormat_IA8, 32, r, g, b, a));
}

TEST(RALTextureManipUtilTest, PerTexelChangesCountWhatTheyTookAndAddedUpToTheLimit)
{
    RALDeviceWii device(nullptr);
    RALTextureWii texture;
    ASSERT_TRUE(texture.init(device, infoOf(4, 4, kRALSurfaceFormat_RGBA8)));
    unsigned int pitch = 0;
    unsigned char* const texels = texture.lock(pitch, 0, kRALCubemapFace_None);
    ASSERT_TRUE(RALTextureManipUtil::setColorValueForPixel(texture, texels, pitch, kRALSurfaceFormat_RGBA8, 1,
                                                           2, ZKUColor(0.4f, 0.08f, 1.0f, 1.0f)));
    unsigned char *r, *g, *b, *a;
    ASSERT_TRUE(
        texture.calcColorComponentPositions(1, 2, texels, kRALSurfaceFormat_RGBA8, pitch, r, g, b, a));
    EXPECT_EQ(*r, 102); // 0.4 x 255, truncated
    *r = 100, *g = 20;
    // 0.1 x 255 is cut to 25. Red at 49 is above this floor and stays, while green would go below
    // it and is set to 0, giving up its whole 20.
    ZKUColor const floor(0.1f, 0.1f, 0.1f, 0.1f);
    // Red 100 - 51 = 49 stays; green 20 - 51 stops at 0; blue 255 - 0; alpha 255 - 255 = 0.
    int const taken =
        RALTextureManipUtil::subtractColorValueForPixel(texture, texels, pitch, kRALSurfaceFormat_RGBA8, 1, 2,
                                                        ZKUColor(0.2f, 0.2f, 0.0f, 1.0f), floor, nullptr);
    EXPECT_EQ(taken, 51 + 20 + 0 + 255);
    std::vector<unsigned char> limit(64, 60);
    int const added = RALTextureManipUtil::subtractColorValueForPixel(
        texture, texels, pitch, kRALSurfaceFormat_RGBA8, 1, 2, ZKUColor(-0.2f, -0.2f, -0.2f, -0.2f), floor,
        limit.data());
    // Negative amounts add, and the sum comes back negative. The channels start at 49, 0, 255 and
    // 0 with 51 to add: red stops at 60 after 11, green and alpha reach 51, so the result is -113.
    EXPECT_EQ(added, -(11 + 51 + 0 + 51)); // blue 255 is above its limit of 60: nothing added
    ZKUColor read;
    ASSERT_TRUE(RALTextureManipUtil::getColorValueForPixel(texture, texels, pitch, kRALSurfaceFormat_RGBA8, 1,
                                                           2, read));
    EXPECT_EQ(read, ZKUColor(60 / 255.0f, 51 / 255.0f, 1.0f, 51 / 255.0f));
    // Amounts that are not numbers change nothing.
    float const nan = std::numeric_limits<float>::quiet_NaN();
    // Turning a NaN into an integer is undefined, so the function has to sort such amounts out
    // before it converts them.
    EXPECT_EQ(RALTextureManipUtil::subtractColorValueForPixel(texture, texels, pitch, kRALSurfaceFormat_RGBA8,
                                                              1, 2, ZKUColor(nan, nan, nan, nan), floor,
                                                              nullptr),
              0);
    texture.unlock();
}

// A row changes its texels exactly as texel-by-texel changes do, whether it takes away (four channels
// at once) or adds up to a limit, and whatever part of a row of tiles it covers.
TEST(RALTextureManipUtilTest, RowsChangeAsTheirTexelsOneByOne)
{
    RALDeviceWii device(nullptr);
    RALTextureInfo const info = infoOf(16, 8, kRALSurfaceFormat_RGBA8);
    RALTextureWii byTexel, byRow;
    ASSERT_TRUE(byTexel.init(device, info));
    ASSERT_TRUE(byRow.init(device, info));
    unsigned int pitch = 0;
    unsigned char* const expected = byTexel.lock(pitch, 0, kRALCubemapFace_None);
    unsigned char* const actual = byRow.lock(pitch, 0, kRALCubemapFace_None);
    unsigned int const size = 4 * info.width * info.height;
    std::vector<unsigned char> limit(size);
    for (unsigned int i = 0; i < size; ++i)
    {
        // 37 and 53 are odd, so both patterns run through all 256 byte values, twice in the 512
        // bytes. The channels thus start on both sides of their floors and limits.
        expected[i] = actual[i] = static_cast<unsigned char>(i * 37 + 11);
        limit[i] = static_cast<unsigned char>(i * 53 + 200);
    }
    float const nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        ZKUColor amount, floor;
        // xEnd is exclusive. With tiles 4 texels wide, 0 to 16 covers whole tiles, 3 to 14 begins
        // and ends inside one, 1 to 9 mixes adding, taking and a zero amount, and 7 to 8 is a
        // single texel with a NaN in red.
        unsigned int y, xBegin, xEnd;
    } const cases[] = {
        {ZKUColor(0.1f, 0.3f, 0.05f, 0.9f), ZKUColor(0.2f, 0.1f, 0.0f, 0.5f), 0, 0, 16},
        {ZKUColor(0.2f, 0.2f, 0.2f, 0.2f), ZKUColor(0.1f, 0.1f, 0.1f, 0.1f), 5, 3, 14},
        {ZKUColor(-0.2f, 0.3f, -0.05f, 0.0f), ZKUColor(0.1f, 0.1f, 0.1f, 0.1f), 6, 1, 9},
        {ZKUColor(nan, 1.0f, 0.0f, 0.5f), ZKUColor(0.0f, 0.0f, 0.0f, 0.0f), 7, 7, 8},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.y);
        int sum = 0;
        for (unsigned int x = c.xBegin; x < c.xEnd; ++x)
        {
            sum += RALTextureManipUtil::subtractColorValueForPixel(byTexel, expected, pitch, kRALSurfaceFormat_RGBA8,
                                                                   x, c.y, c.amount, c.floor, limit.data());
        }
        EXPECT_EQ(RALTextureManipUtil::subtractColorValueForRow(byRow, actual, pitch, kRALSurfaceFormat_RGBA8, c.y,
                                                                c.xBegin, c.xEnd, c.amount, c.floor, limit.data()),
                  sum);
        // All 512 bytes are compared, so a row call that touches texels outside its range fails
        // too.
        EXPECT_TRUE(std::equal(expected, expected + size, actual));
    }
    byTexel.unlock();
    byRow.unlock();
}

TEST(RALTextureCopierTest, MaskBlendsTintFromTheThresholdAndOpaqueLayersReplace)
{
    RALTextureInfo const info = infoOf(8, 4, kRALSurfaceFormat_RGBA8);
    std::vector<unsigned char> texels(8 * 4 * 4);
    std::vector<unsigned char> mask(32);
    for (unsigned int i = 0; i < 32; ++i)
    {
        mask[i] = static_cast<unsigned char>(i * 255 / 31); // 0, 8, ... 246, 255
    }
    auto texelAt = [&](unsigned int i, int channel)
    {
        unsigned char* c[4];
        RALTextureManipUtil::calcTPLColorComponentPositionsStatic(
            i % 8, i / 8, 8, texels.data(), kRALSurfaceFormat_RGBA8, 32, c[0], c[1], c[2], c[3]);
        return *c[channel];
    };
    // Alpha 0 marks a texel that no blend has touched, because a blended one becomes 255.
    ZKUColor const grey(0.5f, 0.5f, 0.5f, 0.0f);
    ZKUColor const red(1.0f, 0.0f, 0.0f, 1.0f);
    for (float threshold : {1.0f, 0.5f, 0.0f})
    {
        SCOPED_TRACE(threshold);
        RALTextureCopierARGB target(info, texels.data(), 32);
        ASSERT_TRUE(target.fillTexelsARGB(grey));
        // An 8 x 4 intensity texture is exactly one tile, so mask[i] is texel i whether the bytes
        // are read as rows or as tiles.
        RALTextureCopier const source(infoOf(8, 4, kRALSurfaceFormat_I8), mask.data(), 8);
        ASSERT_TRUE(RALTextureManipUtil::blendLayers(target, source, threshold, red));
        // Gives 255, 128 and 0 for the three thresholds. At 128 the first blended texel is 16,
        // whose mask is 16 x 255 / 31 = 131; at 255 only the last texel is blended; at 0 even a
        // mask of 0 is, which leaves the colour but makes alpha 255.
        unsigned int const from = static_cast<unsigned int>(255 * threshold + 0.5f);
        for (unsigned int i = 0; i < 32; ++i)
        {
            if (mask[i] < from)
            {
                EXPECT_EQ(texelAt(i, 3), 0) << i; // untouched, alpha included
                EXPECT_EQ(texelAt(i, 0), 127) << i;
                continue;
            }
            EXPECT_EQ(texelAt(i, 3), 255) << i;
            // Grey is stored as 127, so a mask of 131 gives about 127 + 65.8 = 192.8 in red and
            // 61.8 in green. The tolerance of 1 leaves room for rounding.
            EXPECT_NEAR(texelAt(i, 0), 127 + 128 * mask[i] / 255.0, 1.0) << i;
            EXPECT_NEAR(texelAt(i, 1), 127 * (1 - mask[i] / 255.0), 1.0) << i;
        }
    }
    // A 32-bit layer replaces the colours and makes every texel opaque.
    std::vector<unsigned char> layer(texels.size(), 9);
    RALTextureCopierARGB target(info, texels.data(), 32);
    ASSERT_TRUE(
        RALTextureManipUtil::blendLayers(target, RALTextureCopier(info, layer.data(), 32), 0.5f, red));
    EXPECT_EQ(texelAt(5, 0), 9);
    EXPECT_EQ(texelAt(5, 3), 255);
    // Other sizes and formats are refused.
    EXPECT_FALSE(RALTextureManipUtil::blendLayers(
        target, RALTextureCopier(infoOf(8, 8, kRALSurfaceFormat_I8), mask.data(), 8), 0.5f, red));
    EXPECT_FALSE(RALTextureManipUtil::blendLayers(
        target, RALTextureCopier(infoOf(8, 4, kRALSurfaceFormat_IA8), mask.data(), 8), 0.5f, red));
    // A count beyond the texture fails and leaves the copier unusable.
    EXPECT_FALSE(target.fillTexelsARGB(red, 33));
    // Checked last, because after the failed fill (33 texels asked for, 32 present) the copier can
    // no longer be used.
    EXPECT_FALSE(target.CheckOkay());
}

TEST(RALTextureCopierTest, BitmapsRoundTripAndBlocksGoIntoTilesOfTwoByTwo)
{
    RALTextureInfo const info = infoOf(8, 4, kRALSurfaceFormat_RGBA8);
    std::vector<unsigned char> rgb(8 * 4 * 3);
    for (unsigned int i = 0; i < rgb.size(); ++i)
    {
        rgb[i] = static_cast<unsigned char>(i);
    }
    std::vector<unsigned char> texels(8 * 4 * 4);
    ASSERT_TRUE(
        RALTextureManipUtil::copyTexelsFromBitmapToPlatformTexture(info, texels.data(), rgb.data(), 32));
    std::vector<unsigned char> rgba(8 * 4 * 4);
    RALTextureCopierARGB copier(info, texels.data(), 32);
    ASSERT_TRUE(copier.copyTexelsFromPlatformTextureToRGBABitmap(rgba.data()));
    for (unsigned int i = 0; i < 32; ++i)
    {
        EXPECT_EQ(rgba[4 * i], rgb[3 * i]);
        EXPECT_EQ(rgba[4 * i + 2], rgb[3 * i + 2]);
        EXPECT_EQ(rgba[4 * i + 3], 255);
    }
    // 12 x 4 texels: three blocks across in two tiles; the second tile's right and lower blocks
    // are outside the grid and stay as they were.
    RALTextureInfo const blocksInfo = infoOf(12, 4, kRALSurfaceFormat_DXT1);
    std::vector<unsigned char> blocks(3 * 8);
    for (unsigned int i = 0; i < blocks.size(); ++i)
    {
        blocks[i] = static_cast<unsigned char>(i + 1);
    }
    blocks[4] = 0x1B; // indices 3, 2, 1, 0 from the low bits
    // Two 32-byte tiles, each with room for 2 x 2 blocks of 8 bytes. 0xEE appears in neither the
    // source blocks nor their converted bytes, so a byte still holding it was not written.
    std::vector<unsigned char> tiled(2 * 32, 0xEE);
    RALTextureCopierCMPR cmpr(blocksInfo, tiled.data(), 0);
    ASSERT_TRUE(cmpr.copyTexelsFromBitmapToPlatformTexture(RALTextureCopier(blocksInfo, blocks.data(), 0)));
    EXPECT_EQ(tiled[0], 2); // colours byte-swapped
    EXPECT_EQ(tiled[1], 1);
    EXPECT_EQ(tiled[4], 0xE4); // index order reversed
    EXPECT_EQ(tiled[8], blocks[9]);
    EXPECT_EQ(tiled[16], 0xEE); // (0, 1) is outside the grid
    // The third block is the first of the second tile, so it starts at byte 32. Its first byte is
    // blocks[17] and not blocks[16], again because the colour bytes are swapped.
    EXPECT_EQ(tiled[32], blocks[17]);
    EXPECT_EQ(tiled[40], 0xEE);
    EXPECT_FALSE(RALTextureCopierCMPR(info, tiled.data(), 0).CheckOkay());
}

TEST(RALRuntimeTextureConverterTest, NormalisesToTheFirstFormatSeenAndConvertsToTheDestination)
{
    RALDeviceWii device(nullptr);
    RALTextureWii rgba;
    ASSERT_TRUE(rgba.init(device, infoOf(8, 8, kRALSurfaceFormat_RGBA8)));
    RALTextureWii grey;
    ASSERT_TRUE(grey.init(device, infoOf(8, 8, kRALSurfaceFormat_I8)));
    // This static is shared by all converters, so it is cleared here, where an earlier use could
    // have set it, and again below once this test has used it.
    RALRuntimeTextureConverter::sStaticSrcFormat = kRALSurfaceFormat_None;
    RALRuntimeTextureConverter normal(kRALSurfaceFormat_None, kRALSurfaceFormat_RGBA8);
    EXPECT_FALSE(normal.normalizeTexture(nullptr, device));
    // With no source format of its own, the converter takes that of the first texture it sees and
    // records it in the static. Later textures are brought to that format, as the grey one shows.
    EXPECT_TRUE(normal.normalizeTexture(&rgba, device));
    EXPECT_EQ(RALRuntimeTextureConverter::sStaticSrcFormat, kRALSurfaceFormat_RGBA8);
    EXPECT_TRUE(normal.normalizeTexture(&grey, device)); // re-initialised as RGBA8
    EXPECT_EQ(grey.getTextureInfo().surfaceFormat, kRALSurfaceFormat_RGBA8);
    RALRuntimeTextureConverter::sStaticSrcFormat = kRALSurfaceFormat_None;

    RALRuntimeTextureConverter compress(kRALSurfaceFormat_RGBA8, kRALSurfaceFormat_DXT1);
    EXPECT_FALSE(compress.convertTexture(nullptr, device));
    EXPECT_FALSE(compress.convertTexture(&rgba, device)); // the device has no block codec
    ZKUCodecFactory codecs;
    device.setCodecFactory(&codecs);
    EXPECT_TRUE(compress.convertTexture(&rgba, device));
    EXPECT_EQ(rgba.getTextureInfo().surfaceFormat, kRALSurfaceFormat_DXT1);
    EXPECT_TRUE(compress.convertTexture(&rgba, device));
}
} // namespace
