/*
 * Checks how textures come into being and what they hand to the device: read from file bytes, made
 * by the factory, wrapped around an existing device texture, or used as a placeholder or render
 * target. File tests pass bytes from memory through the loader, and the fixture collects system
 * reports meanwhile, so a refused file can be told from a silent one. Texels are reached by
 * locking, using the returned pointer with its pitch, and unlocking again. Device loss and reset
 * are played by sending messages over the bus, after which the device textures are looked at
 * again.
 */
#include "render/material/ZKRTexture.h"
#include "TextureLoadingTestSupport.h"
#include "core/math/ZKUColor.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALRenderTargetWii.h"
#include "render/device/RALTextureWii.h"
#include "render/material/ZKRAnimatedTexture.h"
#include "render/material/ZKRMissingTexture.h"
#include "render/material/ZKRRALTextureWrapper.h"
#include "render/material/ZKRRenderTarget.h"

#include "console/GXTexels.h"
#include "console/OS.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Kept at file level because the report handler is a plain function pointer, and a lambda that
// converts to one cannot capture the fixture.
std::vector<std::string> sReports;
u32 const kGreen = gxPackColor(0, 255, 0, 255);

class ZKRTextureTest : public TextureLoadingTest
{
protected:
    ZKRTextureTest()
    {
        // The list outlives a single test, so reports of an earlier one have to be dropped.
        sReports.clear();
        mPrevious = OSStandInSetReportHandler([](char const* text) { sReports.emplace_back(text); });
    }
    // Puts the previous handler back; otherwise reports from later tests of other fixtures would
    // end up in sReports.
    ~ZKRTextureTest() override { OSStandInSetReportHandler(mPrevious); }

    // Loads the bytes under the name straight through the loader, as the resource manager would
    // after finding the file.
    ZKURefCountedConstPtr<IZKUResource> loadAs(char16_t const* name, std::string const& bytes)
    {
        // The file lives only for this call, so a loaded resource must not need it afterwards.
        MemoryFile file(bytes);
        return mpLoader->load(ZKUResourceName(name), file, *mpFactory, *mpManager,
                              static_cast<eAllocBucket>(41));
    }

    // Writes a texel of a procedural texture and reads it back; 0 when the texture has no texels.
    static unsigned char pokeAndPeek(IZKRTexture& texture, unsigned char value)
    {
        unsigned int pitch = 0;
        unsigned char* const texels = texture.lock(pitch, 0, kRALCubemapFace_None);
        if (texels == nullptr)
        {
            return 0;
        }
        // 0 means "just read", so this helper cannot write a 0. As 0 is also the answer for a
        // texture without texels, callers that expect 0 check the device texture first.
        if (value != 0)
        {
            texels[5] = value;
        }
        // Copied out before the unlock, after which the pointer must not be used.
        unsigned char const read = texels[5];
        texture.unlock();
        return read;
    }

    OSStandInReportHandler mPrevious = nullptr;
};

TEST_F(ZKRTextureTest, TheExtensionOfTheNameChoosesTheLoaderExactly)
{
    std::string const palette = tpl(kGreen);
    std::string const animation = "<a><frames/></a>";
    // The extension is compared with its case. The same palette bytes load as caps.RLET, which
    // goes to the device's loader, and fail as encoded.rlet, which goes to the run-length loader.
    struct Case
    {
        char16_t const* name;
        std::string const* bytes;
        char const* loaded; // "texture", "animated" or "none"
    } const cases[] = {
        {u"textures/plain", &palette, "texture"}, // no extension: the device's loader
        {u"textures/plain.tpl", &palette, "texture"},    {u"textures/caps.TPL", &palette, "texture"},
        {u"textures/caps.ZKAT", &palette, "texture"}, // capitals are not the animated extension
        {u"textures/caps.RLET", &palette, "texture"},    {u"textures/other.bmp", &palette, "texture"},
        {u"textures/flip.zkat", &animation, "animated"}, {u"textures/flip.zkat", &palette, "none"},
        {u"textures/caps.ZKAT", &animation, "none"}, // XML is no palette file
        {u"textures/encoded.rlet", &palette, "none"},
    };
    for (Case const& c : cases)
    {
        // Several cases share an expected result, so the index, taken from the distance between
        // the pointers, tells them apart in a failure message.
        SCOPED_TRACE(std::string(c.loaded) + " " + std::to_string(&c - cases));
        ZKURefCountedConstPtr<IZKUResource> const resource = loadAs(c.name, *c.bytes);
        // Both casts are checked for every case, so "none" requires both to fail and a texture of
        // the wrong kind is caught too.
        EXPECT_EQ(dynamic_cast<ZKRTexture const*>(resource.get()) != nullptr,
                  std::string(c.loaded) == "texture");
        EXPECT_EQ(dynamic_cast<ZKRAnimatedTexture const*>(resource.get()) != nullptr,
                  std::string(c.loaded) == "animated");
        if (resource)
        {
            EXPECT_EQ(resource->getResourceName(), ZKUResourceName(c.name));
            EXPECT_EQ(resource->getResourceType(), 15u);
            EXPECT_EQ(resource->getResourceSize(), 0u);
        }
    }
    // The animated-texture loader names the file that is no XML; the run-length loader says why it
    // refused the palette file, and the loader which file it was.
    ASSERT_EQ(sReports.size(), 3u);
    EXPECT_NE(sReports[0].find("textures/flip.zkat"), std::string::npos) << sReports[0];
    EXPECT_NE(sReports[1].find("run-length texture is not read"), std::string::npos) << sReports[1];
    EXPECT_NE(sReports[2].find("textures/encoded.rlet"), std::string::npos) << sReports[2];
    // The animated extension is not in this list, although the loader handles it.
    ASSERT_EQ(mpLoader->getSupportedExtensions().size(), 2u);
    EXPECT_EQ(mpLoader->getSupportedExtensions()[0], ZKUnicodeString(u"rlet"));
    EXPECT_EQ(mpLoader->getSupportedExtensions()[1], ZKUnicodeString(u"tpl"));
}

TEST_F(ZKRTextureTest, ALoadedTextureBindsItsDeviceTextureAndShortOrBrokenFilesGiveNone)
{
    ZKURefCountedConstPtr<IZKUResource> const resource = loadAs(u"t.tpl", tpl(kGreen, 16));
    // The loader returns a constant resource, while locking and binding need a mutable texture.
    auto* const texture = const_cast<ZKRTexture*>(dynamic_cast<ZKRTexture const*>(resource.get()));
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->getRALTexture(), nullptr);
    EXPECT_EQ(boundBy(*texture), texture->getRALTexture());
    EXPECT_EQ(texture->getRalInfo().width, 16u);
    EXPECT_EQ(texture->getRalInfo().surfaceFormat, kRALSurfaceFormat_RGBA8);
    unsigned int pitch = 0;
    unsigned char* const texels = texture->lock(pitch, 0, kRALCubemapFace_None);
    ASSERT_NE(texels, nullptr);
    ZKUColor colour;
    // Column 9, row 13 lies outside the first 4 x 4 tile, so the read has to find its way through
    // the tiled layout.
    texture->getColorValueForPixel(texels, pitch, 9, 13, colour);
    texture->unlock();
    EXPECT_EQ(colour, ZKUColor(0.0f, 1.0f, 0.0f, 1.0f));

    std::string const whole = tpl(kGreen, 16);
    MemoryFile shortRead(whole);
    // The file keeps its full size but delivers one byte less, which has to count as a failed
    // read.
    shortRead.readLimit = static_cast<unsigned int>(whole.size()) - 1;
    EXPECT_FALSE(
        mpLoader->load(ZKUResourceName(u"t.tpl"), shortRead, *mpFactory, *mpManager, kAllocBucketGeneral));
    // An empty file, a palette file cut off after 40 bytes and bytes that are no palette file at
    // all.
    for (std::string const& broken : {std::string(), whole.substr(0, 40), std::string("not a palette file")})
    {
        EXPECT_FALSE(loadAs(u"t.tpl", broken));
    }
    // The device's loader refuses these files without a report, unlike the animated and the
    // run-length loader.
    EXPECT_TRUE(sReports.empty());
}

TEST_F(ZKRTextureTest, DeviceLossEmptiesTexturesThatAreNotManaged)
{
    ZKURefCountedPtr<IZKRTexture> const dynamic =
        mpFactory->create(8, 8, 1, kRALSurfaceFormat_RGBA8, true, false);
    ZKURefCountedPtr<IZKRTexture> const kept =
        mpFactory->create(8, 8, 1, kRALSurfaceFormat_RGBA8, false, true);
    ZKURefCountedConstPtr<IZKUResource> const fromFile = loadAs(u"t.tpl", tpl(kGreen));
    ASSERT_TRUE(dynamic && kept && fromFile);
    auto& loaded = const_cast<ZKRTexture&>(dynamic_cast<ZKRTexture const&>(*fromFile));
    // The first of the two switches passed to create sets byte 0, the second sets bytes 1 and 2.
    unsigned char const flags[2][4] = {{1, 0, 0, 0}, {0, 1, 1, 0}};
    EXPECT_EQ(std::memcmp(dynamic->getRalInfo().flags, flags[0], 4), 0);
    EXPECT_EQ(std::memcmp(kept->getRalInfo().flags, flags[1], 4), 0);
    EXPECT_EQ(pokeAndPeek(*dynamic, 77), 77);
    // Different values are written to the two textures, so that after the reset it is clear whose
    // content survived.
    EXPECT_EQ(pokeAndPeek(*kept, 88), 88);

    // false announces the loss. The unmanaged textures let go of their device textures, while the
    // managed one keeps its own throughout.
    mBus.dispatchMessage(RALDeviceLostOrResetMessage(mDevice, false));
    EXPECT_EQ(dynamic->getRALTexture(), nullptr);
    EXPECT_EQ(boundBy(*dynamic), nullptr);
    EXPECT_EQ(loaded.getRALTexture(), nullptr); // the file loader leaves it unmanaged
    EXPECT_NE(kept->getRALTexture(), nullptr);

    // true announces the reset, on which the missing device textures are made again from the
    // remembered size and format.
    mBus.dispatchMessage(RALDeviceLostOrResetMessage(mDevice, true));
    ASSERT_NE(dynamic->getRALTexture(), nullptr);
    EXPECT_EQ(dynamic->getRalInfo().width, 8u);
    // The content is not restored: the 77 written before the loss is gone. The check for a device
    // texture above rules out the 0 that stands for "no texels".
    EXPECT_EQ(pokeAndPeek(*dynamic, 0), 0); // made again, empty
    EXPECT_EQ(pokeAndPeek(*kept, 0), 88);
    // The texture from the file also has a device texture again; its texels are not compared here.
    EXPECT_NE(loaded.getRALTexture(), nullptr);
}

TEST_F(ZKRTextureTest, FactoryNamesItsTexturesAndFailsWithoutADeviceTexture)
{
    ZKURefCountedPtr<IZKRTexture> const texture =
        mpFactory->create(16, 8, 1, kRALSurfaceFormat_I8, false, false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getResourceName(), ZKUResourceName(u"_proceduraltexture_"));
    EXPECT_EQ(texture->getRalInfo().name, ZKUnicodeStringToken(u"_proceduraltexture_"));
    EXPECT_EQ(texture->getResourceSize(), 0u);
    // A format of None yields no device texture, and the factory then returns null rather than an
    // empty shell.
    EXPECT_EQ(mpFactory->create(16, 8, 1, kRALSurfaceFormat_None, false, false), nullptr);

    // This overload makes just the named resource. It has the default info and no device texture,
    // so locking gives null and binding it binds null.
    ZKURefCountedPtr<IZKUResource> const shell =
        mpFactory->create(ZKUResourceName(u"a.tpl"), kAllocBucketGeneral);
    auto* const empty = dynamic_cast<ZKRTexture*>(shell.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getRALTexture(), nullptr);
    EXPECT_EQ(empty->getRalInfo(), RALTextureInfo::sDefaultTextureInfo);
    unsigned int pitch = 0;
    EXPECT_EQ(empty->lock(pitch, 0, kRALCubemapFace_None), nullptr);
    EXPECT_EQ(boundBy(*empty), nullptr);
}

TEST_F(ZKRTextureTest, BitmapsGoIntoTheTiledTexelsAndComeBackTexelByTexel)
{
    // 12 x 8: three tiles across, two down, every texel its own colour.
    ZKURefCountedPtr<IZKRTexture> const texture =
        mpFactory->create(12, 8, 1, kRALSurfaceFormat_RGBA8, false, false);
    ASSERT_TRUE(texture);
    std::vector<unsigned char> bitmap;
    for (unsigned int i = 0; i < 12 * 8; ++i)
    {
        // i runs to 95, so 2 * i reaches 190 at most and fits a byte. The bitmap has three bytes
        // per texel, row after row, and no alpha; the texels read back as opaque.
        bitmap.insert(bitmap.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(2 * i),
                                     static_cast<unsigned char>(255 - i)});
    }
    unsigned int pitch = 0;
    unsigned char* const texels = texture->lock(pitch, 0, kRALCubemapFace_None);
    ASSERT_NE(texels, nullptr);
    // The bitmap is linear and the texels are tiled, so a plain copy of the bytes would put most
    // colours in the wrong place.
    ASSERT_TRUE(texture->copyTexelsFromBitmap(texels, bitmap.data(), pitch));
    for (unsigned int i = 0; i < 12 * 8; ++i)
    {
        ZKUColor colour;
        texture->getColorValueForPixel(texels, pitch, i % 12, i / 12, colour);
        EXPECT_EQ(colour, ZKUColor(i / 255.0f, 2 * i / 255.0f, (255 - i) / 255.0f, 1.0f)) << i;
    }
    texture->unlock();

    // Only the 32-bit format takes a bitmap; an intensity texture reads its one byte everywhere.
    ZKURefCountedPtr<IZKRTexture> const grey =
        mpFactory->create(16, 4, 1, kRALSurfaceFormat_I8, false, false);
    ASSERT_TRUE(grey);
    unsigned char* const bytes = grey->lock(pitch, 0, kRALCubemapFace_None);
    ASSERT_NE(bytes, nullptr);
    EXPECT_FALSE(grey->copyTexelsFromBitmap(bytes, bitmap.data(), pitch));
    // The first tile takes 32 bytes, two rows of the second another 16, and column 3 makes the
    // index 51. The value is 51 as well, and 51 / 255 is the 0.2 expected in all four channels.
    bytes[32 + 8 * 2 + 3] = 51; // texel (11, 2): the second 8 x 4 tile, row 2, column 3
    ZKUColor colour;
    grey->getColorValueForPixel(bytes, pitch, 11, 2, colour);
    EXPECT_EQ(colour, ZKUColor(0.2f, 0.2f, 0.2f, 0.2f));
    grey->unlock();
}

TEST_F(ZKRTextureTest, WrappersShowADeviceTextureTheyDoNotOwn)
{
    // Lives on the stack and is declared before the wrappers, so it is destroyed after them. A
    // wrapper that deleted its device texture would be freeing a stack object.
    RALTextureWii device;
    ZKURefCountedPtr<IZKRTexture> const first(new ZKRRALTextureWrapper(&device));
    ZKURefCountedPtr<IZKRTexture> const second(new ZKRRALTextureWrapper(nullptr));
    EXPECT_EQ(first->getResourceName(), ZKUResourceName(u"ZKRRALTextureWrapper"));
    // Wrappers share one fixed name, so the name does not identify the texture behind them.
    EXPECT_EQ(second->getResourceName(), first->getResourceName());
    EXPECT_EQ(first->getResourceSize(), 0u);
    EXPECT_EQ(boundBy(*first), &device);
    // Wrapping null is allowed and binds no texture.
    EXPECT_EQ(boundBy(*second), nullptr);
}

TEST_F(ZKRTextureTest, ThePlaceholderIsEightByEightPink)
{
    ZKRMissingTexture holder(mDevice);
    ZKURefCountedPtr<ZKRTexture> const texture = holder.getTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getResourceName(), ZKUResourceName(u"Missing Texture"));
    RALTextureInfo const& info = texture->getRalInfo();
    EXPECT_EQ(info.width, 8u);
    EXPECT_EQ(info.height, 8u);
    EXPECT_EQ(info.surfaceFormat, kRALSurfaceFormat_RGBA8);
    unsigned int pitch = 0;
    unsigned char* const texels = texture->lock(pitch, 0, kRALCubemapFace_None);
    ASSERT_NE(texels, nullptr);
    for (unsigned int y = 0; y < 8; ++y)
    {
        for (unsigned int x = 0; x < 8; ++x)
        {
            ZKUColor colour;
            texture->getColorValueForPixel(texels, pitch, x, y, colour);
            // The expected bytes are 255, 128 and 192, written as fractions of 255 so that the
            // comparison is exact. Each of the 64 texels is checked, which would expose one left
            // unpainted.
            EXPECT_EQ(colour, ZKUColor(1.0f, 128 / 255.0f, 192 / 255.0f, 1.0f)) << x << ", " << y;
        }
    }
    texture->unlock();
}
} // namespace

TEST_F(ZKRTextureTest, RenderTargetsAreMadeByTheFactoryAndPushOnlyWithADeviceTarget)
{
    ZKURefCountedPtr<ZKRTexture> const made = mpFactory->createRT(16, 8, kRALSurfaceFormat_RGBA8, false);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getResourceName(), ZKUResourceName(u"__ZKRRenderTarget__"));
    // The device object behind the texture has to be a render target, not an ordinary texture; the
    // cast tells the two apart.
    EXPECT_NE(dynamic_cast<RALRenderTargetWii*>(made->getRALTexture()), nullptr);
    EXPECT_EQ(made->getRalInfo().width, 16u);
    EXPECT_EQ(mpFactory->createRT(16, 8, kRALSurfaceFormat_None, false), nullptr);

    RALTextureInfo info;
    info.width = 8;
    info.height = 8;
    info.surfaceFormat = kRALSurfaceFormat_RGBA8;
    // Constructed directly, the target has its info but no device object, which the factory would
    // have added.
    ZKURefCountedPtr<ZKRRenderTarget> const target(new (kAllocBucketGeneral) ZKRRenderTarget(info, false));
    EXPECT_FALSE(target->push()) << "no device render target yet";
    EXPECT_FALSE(target->pop());
    // This has to come before push: it makes the device target from the info, and the calls that
    // failed above now succeed.
    ASSERT_TRUE(target->createRALTexture(mDevice));
    EXPECT_TRUE(target->push());
    // Undoes the push before the target is released at the end of the test.
    EXPECT_TRUE(target->pop());
}
