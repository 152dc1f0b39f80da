#include "render/device/RALTextureManipUtil.h"

#include "core/math/ZKUColor.h"
#include "render/device/IRALTexture.h"
#include "render/device/RALTextureCopierARGB.h"

#include <cmath>

namespace
{
// 255 x channel truncated, modulo 256; not a number or beyond any byte count gives 0.
unsigned char scaledByte(float channel)
{
    float const scaled = channel * 255.0f;
    if (!(std::fabs(scaled) < 2147483520.0f))
    {
        return 0;
    }
    return static_cast<unsigned char>(static_cast<int>(scaled) & 255);
}

int changeChannel(unsigned char* byte, unsigned char const* data, unsigned char const* limitData,
                  float amount, float floor)
{
    if (byte == nullptr)
    {
        return 0;
    }
    if (!(amount < 0.0f))
    {
        return RALTextureManipUtil::subtractColorValue(*byte, scaledByte(amount), scaledByte(floor));
    }
    unsigned char const limit = limitData != nullptr ? limitData[byte - data] : 255;
    return -RALTextureManipUtil::addColorValue(*byte, scaledByte(-amount), limit);
}
} // namespace

bool RALTextureManipUtil::calcTPLColorComponentPositionsStatic(unsigned int x, unsigned int y,
                                                               unsigned int width, unsigned char* data,
                                                               eRALSurfaceFormat format, unsigned int,
                                                               unsigned char*& c0, unsigned char*& c1,
                                                               unsigned char*& c2, unsigned char*& c3)
{
    switch (format)
    {
    case kRALSurfaceFormat_RGBA8:
    {
        unsigned char* const base =
            data + (y / 4) * width * 16ul + (x / 4) * 64ul + (y % 4) * 8 + (x % 4) * 2;
        c0 = base + 1, c1 = base + 32, c2 = base + 33, c3 = base;
        return true;
    }
    case kRALSurfaceFormat_A8:
    case kRALSurfaceFormat_I8:
        c0 = c1 = c2 = nullptr;
        c3 = data + ((y / 4) * (width / 8ul) + x / 8) * 32 + (y % 4) * 8 + x % 8;
        return true;
    default:
        return false;
    }
}

bool RALTextureManipUtil::getColorValueForPixel(IRALTexture const& texture, unsigned char const* data,
                                                unsigned int pitch, eRALSurfaceFormat format, unsigned int x,
                                                unsigned int y, ZKUColor& out)
{
    unsigned char const *r, *g, *b, *a;
    if (!texture.calcColorComponentPositionsConst(x, y, data, format, pitch, r, g, b, a))
    {
        return false;
    }
    auto const channel = [](unsigned char const* byte, float kept) { return byte ? *byte / 255.0f : kept; };
    out = ZKUColor(channel(r, out.r), channel(g, out.g), channel(b, out.b), channel(a, out.a));
    return true;
}

bool RALTextureManipUtil::setColorValueForPixel(IRALTexture& texture, unsigned char* data, unsigned int pitch,
                                                eRALSurfaceFormat format, unsigned int x, unsigned int y,
                                                ZKUColor const& colour)
{
    unsigned char *r, *g, *b, *a;
    if (!texture.calcColorComponentPositions(x, y, data, format, pitch, r, g, b, a))
    {
        return false;
    }
    float const channels[] = {colour.r, colour.g, colour.b, colour.a};
    unsigned char* const bytes[] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
    {
        if (bytes[i] != nullptr)
        {
            *bytes[i] = RALTextureCopierARGB::toByte(channels[i]);
        }
    }
    return true;
}

int RALTextureManipUtil::subtractColorValueForPixel(IRALTexture& texture, unsigned char* data,
                                                    unsigned int pitch, eRALSurfaceFormat format,
                                                    unsigned int x, unsigned int y, ZKUColor const& amount,
                                                    ZKUColor const& floor, unsigned char const* limitData)
{
    unsigned char *r, *g, *b, *a;
    if (!texture.calcColorComponentPositions(x, y, data, format, pitch, r, g, b, a))
    {
        return 0;
    }
    return changeChannel(r, data, limitData, amount.r, floor.r) +
           changeChannel(g, data, limitData, amount.g, floor.g) +
           changeChannel(b, data, limitData, amount.b, floor.b) +
           changeChannel(a, data, limitData, amount.a, floor.a);
}

int RALTextureManipUtil::subtractColorValue(unsigned char& value, unsigned char amount, unsigned char floor)
{
    int result = amount;
    if (amount > value)
    {
        result = value;
        value = 0;
    }
    else
    {
        value = static_cast<unsigned char>(value - amount);
    }
    if (value < floor)
    {
        result += value;
        value = 0;
    }
    return result;
}

int RALTextureManipUtil::addColorValue(unsigned char& value, unsigned char amount, unsigned char ceiling)
{
    // A limit below the value leaves no room; 8-bit arithmetic would wrap round instead.
    unsigned char const room = value < ceiling ? static_cast<unsigned char>(ceiling - value) : 0;
    if (amount > room)
    {
        value = value < ceiling ? ceiling : value;
        return room;
    }
    value = static_cast<unsigned char>(value + amount);
    return amount;
}

bool RALTextureManipUtil::colorFillPlatformTexture(ZKUColor const& colour, RALTextureInfo const& info,
                                                   unsigned char* data, unsigned int pitch)
{
    RALTextureCopierARGB target(info, data, pitch);
    return target.fillTexelsARGB(colour);
}

bool RALTextureManipUtil::copyTexelsFromBitmapToPlatformTexture(RALTextureInfo const& info,
                                                                unsigned char* data,
                                                                unsigned char const* bitmap,
                                                                unsigned int pitch)
{
    RALTextureCopierARGB target(info, data, pitch);
    return target.copyTexelsFromBitmapToPlatformTexture(bitmap);
}

bool RALTextureManipUtil::setupLayerBlend(RALTextureCopierARGB& target, RALTextureCopier const& source,
                                          float& amount)
{
    amount = amount > 0.0f ? (amount < 1.0f ? amount : 1.0f) : 0.0f;
    return target.TexturesAreCompatible(source) && target.AssertFormat(kRALSurfaceFormat_RGBA8);
}

bool RALTextureManipUtil::blendLayers(RALTextureCopierARGB& target, RALTextureCopier const& source,
                                      float amount, ZKUColor const& colour)
{
    if (!setupLayerBlend(target, source, amount))
    {
        return false;
    }
    switch (source.GetFormat())
    {
    case kRALSurfaceFormat_RGBA8:
    case kRALSurfaceFormat_RGB8:
        return target.copyTexelsModifyAlpha(source, 255);
    case kRALSurfaceFormat_I8:
        return target.copyTexelsBlendAlpha(source, colour, amount);
    default:
        return false;
    }
}
