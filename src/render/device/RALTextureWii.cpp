#include "render/device/RALTextureWii.h"

#include "core/memory/SALMemoryAllocator32BWii.h"
#include "core/memory/ZKAllocator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALConversionsWii.h"
#include "render/device/RALDeviceWii.h"
#include "resource/IZKUCodec.h"
#include "resource/ZKUCodecFactory.h"

#include "console/OS.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Texel memory; a source can outlive the texture that made it, so the allocator outlives both.
SALMemoryAllocator32BWii sAllocator;
} // namespace

RALTextureWii::RALTextureWii(ZKURefCountedPtr<RALTextureSourceInfo>& source) : mSource(source) {}

bool RALTextureWii::getTextureParams(RALTextureInfo const& info, TextureParams& params)
{
    if (!RALConversionsWii::convertSurfaceFormatToGX(info.surfaceFormat, params.format))
    {
        return false;
    }
    params.width = static_cast<unsigned short>(info.width);
    params.height = static_cast<unsigned short>(info.height);
    params.mipCount = static_cast<unsigned char>(info.mipCount);
    bool const mipmap = params.mipCount > 1;
    params.bufferSize =
        GXGetTexBufferSize(params.width, params.height, params.format, mipmap, mipmap ? params.mipCount : 0);
    return true;
}

RALTextureSourceInfo* RALTextureWii::createTexture(unsigned long size)
{
    auto* source = new (eAllocBucket(61)) RALTextureSourceInfo(sAllocator, size);
    if (source->getTextureSource() == nullptr)
    {
        delete source;
        return nullptr;
    }
    return source;
}

bool RALTextureWii::init(IRALDevice&, RALTextureInfo const& info)
{
    TextureParams params;
    if (!getTextureParams(info, params))
    {
        return false;
    }
    RALTextureSourceInfo* const source = createTexture(params.bufferSize);
    if (source == nullptr)
    {
        return false;
    }
    // A new texture starts clear, so that what it shows before it is written never depends on
    // memory used before.
    std::memset(source->getTextureSource(), 0, params.bufferSize);
    mSource = source;
    initTexture(source->getTextureSource(), params.width, params.height, params.format, GX_REPEAT, GX_REPEAT,
                params.mipCount > 1, info);
    return true;
}

void RALTextureWii::initTexture(void* data, unsigned short width, unsigned short height, GXTexFmt format,
                                GXTexWrapMode wrapS, GXTexWrapMode wrapT, unsigned char mipmap,
                                RALTextureInfo const& info)
{
    mInfo = info;
    mpMemory = static_cast<unsigned char*>(data);
    GXInitTexObj(&mTexObj, data, width, height, format, wrapS, wrapT, mipmap);
}

bool RALTextureWii::convert(IRALDevice& device, RALTextureInfo const& info)
{
    if (info == mInfo)
    {
        return true;
    }
    TextureParams params;
    if (info.width != mInfo.width || info.height != mInfo.height || !getTextureParams(info, params))
    {
        return false;
    }
    // Only colour with alpha compresses, into whole 8 x 8 tiles of blocks.
    if (params.format != GX_TF_CMPR || mInfo.surfaceFormat != kRALSurfaceFormat_RGBA8 ||
        params.width % 8 != 0 || params.height % 8 != 0)
    {
        return false;
    }
    auto* const wii = dynamic_cast<RALDeviceWii*>(&device);
    ZKUCodecFactory* const codecs = wii != nullptr ? wii->getCodecFactory() : nullptr;
    if (codecs == nullptr)
    {
        OSReport("A texture cannot be compressed: there is no block codec.\n");
        return false;
    }
    ZKURefCountedPtr<RALTextureSourceInfo> const target(createTexture(params.bufferSize));
    unsigned int pitch = 0;
    unsigned char const* const texels = target != nullptr ? lock(pitch, 0, kRALCubemapFace_None) : nullptr;
    bool const encoded = texels != nullptr && encodeCMPR(*codecs, texels, target->getTextureSource());
    unlock();
    if (!encoded)
    {
        return false;
    }
    mSource = target;
    initTexture(target->getTextureSource(), params.width, params.height, GX_TF_CMPR, GX_REPEAT, GX_REPEAT,
                params.mipCount > 1, info);
    return true;
}

bool RALTextureWii::encodeCMPR(ZKUCodecFactory& codecs, unsigned char const* texels, unsigned char* out) const
{
    unsigned int const width = mInfo.width;
    unsigned int const height = mInfo.height;
    unsigned int const pixelBytes = width * height * 4;
    unsigned int const blockBytes = width * height / 2;
    // The image and its blocks live apart from the texture, which stays whole if encoding fails.
    std::vector<unsigned char, ZKAllocator<unsigned char, eAllocBucket(61)>> scratch(pixelBytes + blockBytes);
    std::unique_ptr<IZKUCodec> const codec(codecs.createDXT1Codec(width, height, false));
    if (codec == nullptr)
    {
        return false;
    }
    untileRGBA8(texels, width, height, scratch.data());
    unsigned char* const blocks = scratch.data() + pixelBytes;
    if (codec->encode(blocks, blockBytes, scratch.data(), width * height) != blockBytes)
    {
        OSReport("A texture of %u x %u texels did not compress whole; it is left as it was.\n", width,
                 height);
        return false;
    }
    tileCMPR(blocks, width, height, out);
    return true;
}

void RALTextureWii::untileRGBA8(unsigned char const* texels, unsigned int width, unsigned int height,
                                unsigned char* rgba)
{
    // 4 x 4 tiles of 64 bytes: the alpha and red pairs of the 16 texels, then the green and blue pairs.
    for (unsigned int y = 0; y < height; ++y)
    {
        for (unsigned int x = 0; x < width; ++x)
        {
            unsigned char const* const tile = texels + ((y / 4) * (width / 4) + x / 4) * 64;
            unsigned int const i = (y % 4) * 4 + x % 4;
            unsigned char* const pixel = rgba + (y * width + x) * 4;
            pixel[0] = tile[2 * i + 1];
            pixel[1] = tile[32 + 2 * i];
            pixel[2] = tile[32 + 2 * i + 1];
            pixel[3] = tile[2 * i];
        }
    }
}

void RALTextureWii::tileCMPR(unsigned char const* blocks, unsigned int width, unsigned int height,
                             unsigned char* out)
{
    // 8 x 8 tiles of four blocks (upper left, upper right, lower left, lower right); colours are
    // big-endian and each row's indices start from the high bits.
    unsigned int const blocksPerRow = width / 4;
    for (unsigned int by = 0; by < height / 4; ++by)
    {
        for (unsigned int bx = 0; bx < blocksPerRow; ++bx)
        {
            unsigned char const* const in = blocks + (by * blocksPerRow + bx) * 8;
            unsigned int const tile = (by / 2) * (width / 8) + bx / 2;
            unsigned char* const block = out + tile * 32 + ((by % 2) * 2 + bx % 2) * 8;
            block[0] = in[1];
            block[1] = in[0];
            block[2] = in[3];
            block[3] = in[2];
            for (unsigned int row = 0; row < 4; ++row)
            {
                unsigned int const bits = in[4 + row];
                block[4 + row] = static_cast<unsigned char>((bits & 3) << 6 | (bits >> 2 & 3) << 4 |
                                                            (bits >> 4 & 3) << 2 | bits >> 6);
            }
        }
    }
}

unsigned int RALTextureWii::calculateBPP(GXTexFmt format)
{
    switch (format)
    {
    case GX_TF_I8:
    case GX_TF_IA4:
    case GX_TF_CMPR:
        return 1;
    case GX_TF_IA8:
    case GX_TF_RGB565:
    case GX_TF_RGB5A3:
        return 2;
    case GX_TF_RGBA8:
        return 4;
    default:
        return 0;
    }
}

unsigned char* RALTextureWii::lock(unsigned int& pitch, unsigned int level, eRALCubemapFace)
{
    GXDrawDone();
    GXTexFmt format;
    if (mpMemory == nullptr || mSource == nullptr ||
        !RALConversionsWii::convertSurfaceFormatToGX(mInfo.surfaceFormat, format) ||
        level >= std::max(mInfo.mipCount, 1u))
    {
        return nullptr;
    }
    unsigned int const bytesPerTexel = calculateBPP(format);
    unsigned int width = mInfo.width;
    unsigned int height = mInfo.height;
    unsigned long offset = 0;
    if (level >= 1)
    {
        offset = GXGetTexBufferSize(static_cast<u16>(width), static_cast<u16>(height), format, GX_TRUE,
                                    static_cast<u8>(level));
        width = std::max(width >> level, 1u);
        height = std::max(height >> level, 1u);
    }
    // The flush on unlock stays inside the texture's bytes, even where a format packs more than one
    // texel into a byte.
    unsigned long const start = static_cast<unsigned long>(mpMemory - mSource->getTextureSource()) + offset;
    unsigned long const available = mSource->getSize() > start ? mSource->getSize() - start : 0;
    pitch = bytesPerTexel * width;
    mpLocked = mpMemory + offset;
    mLockedSize = static_cast<unsigned int>(std::min<unsigned long>(1ul * pitch * height, available));
    return mpLocked;
}

void RALTextureWii::unlock()
{
    if (mpLocked == nullptr)
    {
        return;
    }
    DCFlushRange(mpLocked, mLockedSize);
    GXInvalidateTexAll();
    mpLocked = nullptr;
    mLockedSize = 0;
}

void RALTextureWii::setTexture(GXTexMapID map) const
{
    GXLoadTexObj(&mTexObj, map);
}

bool RALTextureWii::calcColorComponentPositions(unsigned int x, unsigned int y, unsigned char* data,
                                                eRALSurfaceFormat format, unsigned int pitch,
                                                unsigned char*& red, unsigned char*& green,
                                                unsigned char*& blue, unsigned char*& alpha)
{
    unsigned char const *r, *g, *b, *a;
    if (!calcColorComponentPositionsConst(x, y, data, format, pitch, r, g, b, a))
    {
        return false;
    }
    red = const_cast<unsigned char*>(r), green = const_cast<unsigned char*>(g);
    blue = const_cast<unsigned char*>(b), alpha = const_cast<unsigned char*>(a);
    return true;
}

bool RALTextureWii::calcColorComponentPositionsConst(unsigned int x, unsigned int y,
                                                     unsigned char const* data, eRALSurfaceFormat format,
                                                     unsigned int, unsigned char const*& red,
                                                     unsigned char const*& green, unsigned char const*& blue,
                                                     unsigned char const*& alpha) const
{
    unsigned int const width = mInfo.width;
    if (data == nullptr || x >= width || y >= mInfo.height)
    {
        return false;
    }
    switch (format)
    {
    case kRALSurfaceFormat_RGBA8:
        // Tiles of 4 x 4 texels, 64 bytes: the alpha-red pairs of the tile, then its green-blue pairs.
        alpha = data + 16 * width * (y / 4) + 64 * (x / 4) + 8 * (y % 4) + 2 * (x % 4);
        red = alpha + 1, green = alpha + 32, blue = alpha + 33;
        return true;
    case kRALSurfaceFormat_A8:
    case kRALSurfaceFormat_I8:
        // Tiles of 8 x 4 texels of one byte each: every channel is that byte.
        alpha = data + 32 * ((y / 4) * (width / 8) + x / 8) + 8 * (y % 4) + (x % 8);
        red = green = blue = alpha;
        return true;
    default:
        return false;
    }
}
