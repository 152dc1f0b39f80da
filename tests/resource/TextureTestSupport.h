/*
 * Keeps a texture's pixels in a plain byte vector, four bytes per pixel and rows packed without
 * padding, so a picture can be locked, filled and read back without a graphics device. One class
 * plays both the resource and the device texture, and a factory makes it and counts how many it
 * made. A generator fills one with a repeatable pattern. Locks and unlocks are counted as well, so
 * a test can compare the two.
 */
#pragma once
// Textures of 8-bit RGBA pixels in memory, and a factory that makes them, for the tests of
// compressed pictures.
#include "core/math/ZKUColor.h"
#include "render/device/IRALTexture.h"
#include "render/device/RALEffectTextureInfo.h"
#include "render/material/IZKRTexture.h"
#include "render/material/IZKRTextureFactory.h"

#include <vector>

class PixelTexture : public IZKRTexture, public IRALTexture
{
public:
    // Pixels start at zero, alpha included, and the size stays as given here, since init, reInit
    // and convert refuse.
    PixelTexture(unsigned int width, unsigned int height)
        : IZKRTexture(ZKUResourceName::sInvalidResourceName), mPixels(4ul * width * height, 0)
    {
        mInfo.width = width;
        mInfo.height = height;
    }

    // Writes red, green and blue only, so alpha keeps its earlier value, 0 in a new texture.
    // Coordinates are not checked: x must be below the width and y below the height.
    void set(unsigned int x, unsigned int y, unsigned char r, unsigned char g, unsigned char b)
    {
        unsigned char* const p = &mPixels[4ul * (y * mInfo.width + x)];
        p[0] = r, p[1] = g, p[2] = b;
    }
    unsigned char const* at(unsigned int x, unsigned int y) const
    {
        return &mPixels[4ul * (y * mInfo.width + x)];
    }
    std::vector<unsigned char> const& pixels() const { return mPixels; }

    ZKUResourceName const& getResourceName() const override { return ZKUResourceName::sInvalidResourceName; }
    ZKUResourceType getResourceType() const override { return getStaticResourceType(); }
    unsigned int getResourceSize() const override { return 0; }
    // Hands out the live pixels and ignores the other two arguments, so writes take effect at once
    // and unlock has nothing to copy back. The pitch is in bytes: 40 for a width of 10.
    unsigned char* lock(unsigned int& pitch, unsigned int, eRALCubemapFace) override
    {
        ++locks;
        pitch = 4 * mInfo.width;
        return mPixels.data();
    }
    void unlock() override { ++unlocks; }
    RALTextureInfo const& getRalInfo() const override { return mInfo; }
    IRALTexture* getRALTexture() override { return this; }
    void bind(RALEffectTextureInfo const& slot) const override
    {
        slot.setTexture(const_cast<PixelTexture*>(this));
    }
    bool init(IRALDevice&, RALTextureInfo const&) override { return false; }
    bool reInit(IRALDevice&, RALTextureInfo const&) override { return false; }
    bool convert(IRALDevice&, RALTextureInfo const&) override { return false; }
    void onDeviceReset() override {}
    void onDeviceLost() override {}
    bool saveToBMP(ZKUnicodeString const&) override { return false; }
    RALTextureInfo const& getTextureInfo() const override { return mInfo; }
    bool copyTexelsFromBitmap(unsigned char* texels, unsigned char const* bitmap,
                              unsigned int pitch) const override
    {
        for (unsigned int y = 0; y < mInfo.height; ++y)
        {
            for (unsigned int x = 0; x < mInfo.width; ++x)
            {
                // The bitmap is packed at three bytes per pixel while the texels follow pitch.
                // With width 4 and pitch 16, pixel (2, 1) goes from byte 18 to byte 24.
                unsigned char* const texel = texels + y * pitch + 4 * x;
                unsigned char const* const source = bitmap + 3 * (y * mInfo.width + x);
                texel[0] = source[0], texel[1] = source[1], texel[2] = source[2], texel[3] = 255;
            }
        }
        return true;
    }
    void getColorValueForPixel(unsigned char const* texels, unsigned int pitch, unsigned int x,
                               unsigned int y, ZKUColor& colour) const override
    {
        unsigned char const* const texel = texels + y * pitch + 4 * x;
        colour = ZKUColor(texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f, texel[3] / 255.0f);
    }

    bool calcColorComponentPositions(unsigned int x, unsigned int y, unsigned char* data, eRALSurfaceFormat,
                                     unsigned int pitch, unsigned char*& red, unsigned char*& green,
                                     unsigned char*& blue, unsigned char*& alpha) override
    {
        // The results point into data itself, so a caller can change the channels in place.
        red = data + y * pitch + 4 * x;
        green = red + 1, blue = red + 2, alpha = red + 3;
        return true;
    }
    bool calcColorComponentPositionsConst(unsigned int x, unsigned int y, unsigned char const* data,
                                          eRALSurfaceFormat, unsigned int pitch, unsigned char const*& red,
                                          unsigned char const*& green, unsigned char const*& blue,
                                          unsigned char const*& alpha) const override
    {
        red = data + y * pitch + 4 * x;
        green = red + 1, blue = red + 2, alpha = red + 3;
        return true;
    }

    int locks = 0;
    int unlocks = 0;

private:
    RALTextureInfo mInfo;
    std::vector<unsigned char> mPixels;
};

class PixelTextureFactory : public IZKRTextureFactory
{
public:
    ZKURefCountedPtr<IZKRTexture> create(unsigned int width, unsigned int height, unsigned int,
                                         eRALSurfaceFormat, bool, bool) const override
    {
        ++created;
        return new PixelTexture(width, height);
    }

    mutable unsigned int created = 0;
};

// A picture with detail everywhere: a gradient under deterministic noise.
inline ZKURefCountedPtr<PixelTexture> makeNoisyPicture(unsigned int width, unsigned int height)
{
    ZKURefCountedPtr<PixelTexture> texture(new PixelTexture(width, height));
    unsigned int seed = 12345;
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
        {
            // Unsigned arithmetic wraps, so the sequence is the same on each run. The top byte is
            // taken because the low bits of such a generator repeat after short periods.
            seed = seed * 1103515245u + 12345u;
            unsigned char const noise = static_cast<unsigned char>(seed >> 24) / 2;
            // Gradient and noise are each halved to at most 127, so their sum fits a byte. At x =
            // 63 of 64 the gradient gives 63 * 255 / 64 / 2 = 125, and with the noise at most 252.
            texture->set(x, y, static_cast<unsigned char>(x * 255 / width / 2 + noise),
                         static_cast<unsigned char>(y * 255 / height / 2 + noise), noise);
        }
    }
    return texture;
}
