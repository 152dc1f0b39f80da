#include "render/device/RALTextureInfo.h"
#include "resource/SaveDataTestSupport.h"
#include "resource/TextureTestSupport.h"
#include "resource/ZKADataBuffer.h"
#include "resource/ZKATextureCompressor.h"
#include "resource/ZKATextureDecompressor.h"
#include "resource/ZKImageCompressionParams.h"
#include "resource/ZKJpegCompressor.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "resource/ZKJpegDecompressor.h"
#include "resource/ZKNullImageProxy.h"
#include "resource/ZKSimpleBufferedInput.h"
#include "resource/ZKSimpleBufferedOutput.h"
#include "resource/ZKTextureImageProxy.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
// Bytes in memory as the codec's single input buffer.
class ByteBuffer : public IZKDataBuffer
{
public:
    explicit ByteBuffer(Bytes bytes) : mBytes(std::move(bytes)) {}
    unsigned int getSize() const override { return static_cast<unsigned int>(mBytes.size()); }
    unsigned char const* getData() const override { return mBytes.data(); }
    unsigned char* getData() override { return mBytes.data(); }

private:
    Bytes mBytes;
};

// The JPEG stream of a texture at one quality, in a buffer large enough for any quality.
Bytes compressAt(PixelTexture& texture, int quality)
{
    ZKADataBuffer buffer(1 << 20, kAllocBucketGeneral);
    ZKSimpleBufferedOutput output(buffer);
    ZKTextureImageProxy image(texture);
    unsigned int const length = ZKJpegCompressor(quality).compressImage(image, output);
    return Bytes(buffer.getData(), buffer.getData() + length);
}

TEST(ZKJpegCompressorTest, APhotoTakesTheFirstQualityThatFitsItsBuffer)
{
    ZKURefCountedPtr<PixelTexture> const picture = makeNoisyPicture(320, 240);
    ZKADataBuffer buffer(20480, kAllocBucketGeneral);
    std::memset(buffer.getData(), 0xAB, buffer.getSize());
    ZKSimpleBufferedOutput output(buffer);
    unsigned int length = 0;
    {
        ZKTextureImageProxy image(*picture);
        length = ZKJpegCompressor(70).compressImage(image, output);
    }
    EXPECT_EQ(picture->locks, picture->unlocks);

    int quality = 70;
    while (compressAt(*picture, quality).size() > 20480)
    {
        quality -= 5;
    }
    EXPECT_LT(quality, 70) << "the picture should need a lower quality than the first";
    Bytes const expected = compressAt(*picture, quality);
    ASSERT_EQ(length, expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.getData()));

    ZKSimpleBufferedInput input(buffer);
    ZKNullImageProxy measure;
    EXPECT_EQ(ZKJpegDecompressor().decompressImage(input, measure), length)
        << "decoding measures the stream, not the buffer";
}

TEST(ZKATextureCompressorTest, GivesABufferOfTheOutputSizeOrNothingWhenNoQualityFits)
{
    ZKJpegCompressorFactory factory;
    ZKURefCountedPtr<PixelTexture> const picture = makeNoisyPicture(320, 240);

    ZKATextureCompressor photos(factory, ZKImageCompressionParams{70, 20480});
    IZKDataBuffer* const data = photos.compressTexture(picture, kAllocBucketGeneral);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getSize(), 20480u);
    delete data;

    ZKATextureCompressor tiny(factory, ZKImageCompressionParams{70, 300});
    EXPECT_EQ(tiny.compressTexture(picture, kAllocBucketGeneral), nullptr);
    EXPECT_EQ(tiny.compressTexture(nullptr, kAllocBucketGeneral), nullptr);
    EXPECT_EQ(picture->locks, picture->unlocks);
}

// Red on the left half, blue on the right: where the colours meet shows the decoding scale.
class JpegScaleTest : public ::testing::Test
{
protected:
    JpegScaleTest()
    {
        PixelTexture halves(320, 240);
        for (unsigned int y = 0; y < 240; ++y)
        {
            for (unsigned int x = 0; x < 320; ++x)
            {
                x < 160 ? halves.set(x, y, 255, 0, 0) : halves.set(x, y, 0, 0, 255);
            }
        }
        mStream = compressAt(halves, 90);
    }

    Bytes mStream;
};

struct ScaleCase
{
    unsigned int width;
    unsigned int height;
    unsigned int denominator;
};

TEST_F(JpegScaleTest, DecodesAtTheScaleOfTheLargerRatioRoundedToOneTheLibraryHas)
{
    ScaleCase const cases[] = {
        {320, 240, 1}, {160, 120, 2}, {100, 80, 2}, {80, 40, 4}, {30, 20, 8}, {1, 1, 8}, {640, 480, 1},
    };
    for (ScaleCase const& c : cases)
    {
        EXPECT_EQ(ZKJpegDecompressor::calcScaleDenominator(320, 240, c.width, c.height), c.denominator)
            << c.width << " x " << c.height;
        PixelTexture image(c.width, c.height);
        ByteBuffer buffer(mStream);
        ZKSimpleBufferedInput input(buffer);
        ZKTextureImageProxy proxy(image);
        EXPECT_EQ(ZKJpegDecompressor().decompressImage(input, proxy), mStream.size());
        unsigned int const edge = 160 / c.denominator;
        if (edge + 1 < c.width)
        {
            EXPECT_GT(image.at(edge - 2, 0)[0], 200) << c.width << " x " << c.height;
            EXPECT_LT(image.at(edge + 1, 0)[0], 60) << c.width << " x " << c.height;
            EXPECT_GT(image.at(edge + 1, 0)[2], 200) << c.width << " x " << c.height;
        }
        EXPECT_EQ(image.at(0, std::min(c.height, 240u / c.denominator) - 1)[3], 255)
            << "decoded pixels are opaque";
    }
}

TEST_F(JpegScaleTest, TexturesAreMadeAtTheStoredSizeOverTheDivisor)
{
    PixelTextureFactory textures;
    ZKJpegDecompressor jpeg;
    RecordingErrorHandler errors;
    ZKATextureDecompressor decompressor(textures, jpeg, errors);
    ByteBuffer buffer(mStream);
    ZKSimpleBufferedInput input(buffer);

    RALTextureInfo info;
    ASSERT_TRUE(jpeg.readImageInfo(input, info));
    EXPECT_EQ(info.width, 320u);
    EXPECT_EQ(info.height, 240u);

    ZKURefCountedPtr<IZKRTexture> const thumbnail = decompressor.createTexture(input, 2);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->getRalInfo().width, 160u);
    EXPECT_EQ(thumbnail->getRalInfo().height, 120u);
    EXPECT_GT(static_cast<PixelTexture*>(thumbnail.get())->at(10, 10)[0], 200);
}

struct DamagedStreamCase
{
    char const* name;
    Bytes bytes;
};

TEST_F(JpegScaleTest, BytesThatDoNotDecodeGiveNoPictureAndNoTexture)
{
    Bytes truncated(mStream.begin(), mStream.begin() + mStream.size() / 2);
    Bytes noSize = mStream;
    // The frame header's height and width (after FF C0, length and precision) set to 0.
    unsigned char const startOfFrame[] = {0xFF, 0xC0};
    auto const frame =
        std::search(noSize.begin(), noSize.end(), std::begin(startOfFrame), std::end(startOfFrame));
    ASSERT_NE(frame, noSize.end());
    std::fill(frame + 5, frame + 9, 0);
    DamagedStreamCase const cases[] = {
        {"not a JPEG stream", {'h', 'e', 'l', 'l', 'o'}},
        {"no bytes", {}},
        {"stream cut in half", truncated},
        {"picture of no size", noSize},
        {"header alone", Bytes(mStream.begin(), mStream.begin() + 20)},
    };
    PixelTextureFactory textures;
    ZKJpegDecompressor jpeg;
    RecordingErrorHandler errors;
    ZKATextureDecompressor decompressor(textures, jpeg, errors);
    for (DamagedStreamCase const& c : cases)
    {
        ByteBuffer buffer(c.bytes);
        ZKSimpleBufferedInput input(buffer);
        PixelTexture image(320, 240);
        ZKTextureImageProxy proxy(image);
        EXPECT_EQ(jpeg.decompressImage(input, proxy), 0u) << c.name;
        errors.reports.clear();
        EXPECT_FALSE(decompressor.createTexture(input, 1)) << c.name;
        EXPECT_EQ(errors.reports.size(), 1u) << c.name;
    }
    ByteBuffer text(Bytes{'h', 'e', 'l', 'l', 'o'});
    ZKSimpleBufferedInput input(text);
    RALTextureInfo info;
    EXPECT_FALSE(jpeg.readImageInfo(input, info));
}
// A grey picture whose frame header claims width x height, with the library's default Huffman
// tables and a few bytes of scan data: about 100 bytes, closed by an end-of-image marker or not.
Bytes tinyStreamClaiming(unsigned int width, unsigned int height, bool closed = true)
{
    Bytes bytes = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    bytes.insert(bytes.end(), 64, 0x01);
    Bytes const frame = {0xFF,
                         0xC0,
                         0x00,
                         0x0B,
                         0x08,
                         static_cast<unsigned char>(height >> 8),
                         static_cast<unsigned char>(height),
                         static_cast<unsigned char>(width >> 8),
                         static_cast<unsigned char>(width),
                         0x01,
                         0x01,
                         0x11,
                         0x00};
    Bytes const scan = {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00,
                        0x3F, 0x00, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    bytes.insert(bytes.end(), scan.begin(), scan.end());
    if (closed)
    {
        bytes.insert(bytes.end(), {0xFF, 0xD9});
    }
    return bytes;
}

TEST(ZKATextureDecompressorTest, APictureLargerThanTheGameMakesIsRefusedBeforeAnyTexture)
{
    PixelTextureFactory textures;
    ZKJpegDecompressor jpeg;
    RecordingErrorHandler errors;
    ZKATextureDecompressor decompressor(textures, jpeg, errors);
    ByteBuffer buffer(tinyStreamClaiming(65500, 65500));
    ZKSimpleBufferedInput input(buffer);
    EXPECT_LE(buffer.getSize(), 110u);
    EXPECT_FALSE(decompressor.createTexture(input, 1));
    EXPECT_EQ(textures.created, 0u);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0],
              "Compressed picture of 65500 x 65500 is larger than 1024 x 1024; no texture made.");

    unsigned int constexpr kSide = ZKATextureDecompressor::kMaxPictureSide;
    ByteBuffer largest(tinyStreamClaiming(kSide, kSide));
    ZKSimpleBufferedInput largestInput(largest);
    EXPECT_FALSE(decompressor.createTexture(largestInput, 1)) << "too few bytes for the picture";
    EXPECT_EQ(textures.created, 1u) << "the largest size is accepted";
}

// Counts the rows the decoder stores.
class RowCountingImage : public IZKImageProxy
{
public:
    void getPixel(unsigned int, unsigned int, Color&) const override {}
    void setPixel(unsigned int x, unsigned int y, ConstColor const&) override
    {
        if (x == 0)
        {
            rows = std::max(rows, y + 1);
        }
    }
    unsigned int getWidth() const override { return 1024; }
    unsigned int getHeight() const override { return 1024; }

    unsigned int rows = 0;
};

TEST(ZKJpegDecompressorTest, DecodingStopsWhereTheBytesRunOut)
{
    for (bool const closed : {true, false})
    {
        ByteBuffer buffer(tinyStreamClaiming(1024, 1024, closed));
        ZKSimpleBufferedInput input(buffer);
        RowCountingImage image;
        EXPECT_EQ(ZKJpegDecompressor().decompressImage(input, image), 0u) << closed;
        EXPECT_LT(image.rows, 64u) << "the rows past the data are not decoded; closed " << closed;
    }
}
} // namespace
