// Textures made from the stored bytes of texture streams in binary property files.
#include "property/xml/PropertyXMLTestSupport.h"

#include "property/convert/ZKTextureStreamFromPrimitiveFactory.h"
#include "property/value/ZKRawPropertyValue.h"
#include "resource/ZKNullByteSwizzler.h"
#include "support/RecordingErrorHandler.h"

namespace
{
class ZKTextureStreamFromPrimitiveFactoryTest : public PropertyMapTest
{
protected:
    // The factory's value for a raw value of the bytes.
    std::unique_ptr<ZKPropertyValue> convert(std::string const& bytes)
    {
        ZKURefCountedPtr<ZKRawPropertyValue> const raw(new ZKRawPropertyValue(
            reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), kAllocBucketGeneral));
        std::unique_ptr<ZKPropertyValue> const stored(makeValue(raw));
        return std::unique_ptr<ZKPropertyValue>(mFactory.create(kAllocBucketGeneral, *stored));
    }

    // Puts the texture maker into the handle. The factory was built from the handle, not from what
    // it points to, so a test can still change the device afterwards.
    ZKTextureStreamFromPrimitiveFactoryTest() { mDevice.set(&mTextures); }

    FakeTextureFactory mTextures;
    ZKPointerHandle<IZKRTextureFactory> mDevice;
    ZKNullByteSwizzler mSwizzler;
    RecordingErrorHandler mErrors;
    ZKTextureStreamFromPrimitiveFactory mFactory{mDevice, mSwizzler, mErrors};
};

TEST_F(ZKTextureStreamFromPrimitiveFactoryTest, StreamsBecomeTexturesOfTheirTexels)
{
    // The length is given because the bytes contain zeros, at which a plain literal would end. The
    // last six of the 18 bytes are two texels of three bytes each; the texture stores four, adding
    // 255, so 16, 32, 48 becomes 16, 32, 48, 255.
    std::unique_ptr<ZKPropertyValue> const value =
        convert(std::string("\xAB\xFD\0\1\0\0\0\2\0\0\0\1\xFF\0\0\x10\x20\x30", 18));
    ASSERT_NE(value, nullptr);
    auto const* const texture =
        dynamic_cast<FakeTexture const*>(value->get<ZKURefCountedPtr<IZKRTexture>>().get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getRalInfo().width, 2u);
    EXPECT_EQ(texture->getRalInfo().height, 1u);
    EXPECT_EQ(texture->texels, (std::vector<unsigned char>{255, 0, 0, 255, 16, 32, 48, 255}));
}

TEST_F(ZKTextureStreamFromPrimitiveFactoryTest, EmptyShortOrForeignDataMakesNoTexture)
{
    // No bytes at all is a valid case: a value comes back that holds a null texture. The other
    // cases give no value.
    std::unique_ptr<ZKPropertyValue> const empty = convert("");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->get<ZKURefCountedPtr<IZKRTexture>>(), nullptr);
    // The same start as the full stream, but one texel byte in place of six.
    EXPECT_EQ(convert(std::string("\xAB\xFD\0\1\0\0\0\2\0\0\0\1\xFF", 13)), nullptr)
        << "fewer texels than the header declares";

    std::unique_ptr<ZKPropertyValue> const number(makeValue(5));
    EXPECT_EQ(mFactory.create(kAllocBucketGeneral, *number), nullptr);
    // The right type, but with a null pointer inside.
    std::unique_ptr<ZKPropertyValue> const none(makeValue(ZKURefCountedPtr<ZKRawPropertyValue>()));
    EXPECT_EQ(mFactory.create(kAllocBucketGeneral, *none), nullptr);
    // Bad data is refused silently, unlike a missing device, which is reported.
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(ZKTextureStreamFromPrimitiveFactoryTest, BeforeTheDeviceExistsAStreamGivesNoValueAndAReport)
{
    mDevice.set(nullptr);
    EXPECT_EQ(convert(std::string("\xAB\xFD\0\1\0\0\0\1\0\0\0\1\1\2\3", 15)), nullptr);
    EXPECT_EQ(mErrors.reports.size(), 1u);
}
} // namespace
