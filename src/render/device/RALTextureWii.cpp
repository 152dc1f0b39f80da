/*
 * Gives a texture its memory, describes that memory to GX, and lets the processor reach the texels
 * between lock and unlock. init and convert both work out the parameters, take a new buffer, store
 * it in mSource and then call initTexture, which sets mInfo, mpMemory and the texture object
 * together. lock relies on these agreeing, as it measures from the start of mSource to mpMemory.
 * convert compresses its own locked texels into a second buffer and swaps only once that has
 * worked.
 */
#include "render/device/RALTextureWii.h"

#include "core/memory/SALMemoryAllocator32BWii.h"
#include "core/memory/ZKAllocator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALConversionsWii.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALTextureCodecDXT1.h"
#include "render/device/RALTextureCopierCMPR.h"
#include "render/device/RALTextureManipUtil.h"
#include "resource/IZKUCodec.h"
#include "resource/ZKUCodecFactory.h"

#include "console/OS.h"

#include <algorithm>
#include <cstring>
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
    // Without mipmaps only level 0 is counted: 64 x 64 texels of RGBA8 give 16384 bytes, and a
    // second level of 32 x 32 brings that to 20480.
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

// Nothing is stored until the new buffer exists, so a failure leaves the texture as it was. On a
// second init the old and new buffers therefore exist side by side for a moment, and both must fit
// in memory.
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

// Takes no ownership: data has to lie inside the buffer held by mSource, which keeps it alive and
// from whose start lock measures.
void RALTextureWii::initTexture(void* data, unsigned short width, unsigned short height, GXTexFmt format,
                                GXTexWrapMode wrapS, GXTexWrapMode wrapT, unsigned char mipmap,
                                RALTextureInfo const& info)
{
    mInfo = info;
    mpMemory = static_cast<unsigned char*>(data);
    GXInitTexObj(&mTexObj, data, width, height, format, wrapS, wrapT, mipmap);
    // Levels count from 0, so a texture with 4 of them gets 3.0 as its highest level of detail.
    if (mipmap != 0 && info.mipCount > 1)
    {
        // The object would reach down to 1 x 1; the memory holds only the texture's own levels.
        GXInitTexObjLOD(&mTexObj, GX_LIN_MIP_LIN, GX_LINEAR, 0.0f, static_cast<float>(info.mipCount - 1),
                        0.0f, GX_FALSE, GX_TRUE, GX_ANISO_1);
    }
    // The handle record that binding hands out is made now, so that a texture first drawn in a
    // later frame (the next frame of an animated texture) takes no memory then.
    getSafeHandledPtrBase();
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
    bool const encoded =
        texels != nullptr && encodeCMPR(*codecs, texels, pitch, info, target->getTextureSource());
    // Runs on success and failure alike, and does nothing when the lock gave null. It has to come
    // before mSource changes, since the locked range lies in the old buffer.
    unlock();
    if (!encoded)
    {
        return false;
    }
    // The old buffer may be freed here, so mpMemory must not be used again until initTexture has
    // set the new address.
    mSource = target;
    initTexture(target->getTextureSource(), params.width, params.height, GX_TF_CMPR, GX_REPEAT, GX_REPEAT,
                params.mipCount > 1, info);
    return true;
}

// Works in two steps: the codec writes DXT1 blocks into a temporary buffer, then the copier puts
// them into the console's layout at out. mInfo must still describe the RGBA8 texels, so this has
// to run before initTexture stores the new info.
bool RALTextureWii::encodeCMPR(ZKUCodecFactory& codecs, unsigned char const* texels, unsigned int pitch,
                               RALTextureInfo const& info, unsigned char* out) const
{
    // The blocks live apart from the texture, which stays whole if encoding fails.
    RALTextureInfo blockInfo = info;
    blockInfo.surfaceFormat = kRALSurfaceFormat_DXT1;
    std::vector<unsigned char, ZKAllocator<unsigned char, eAllocBucket(61)>> blocks(
        RALTextureCodecDXT1::getBlockBytes(info.width, info.height));
    RALTextureCopier const blockCopier(blockInfo, blocks.data(), 0);
    RALTextureCodecDXT1 codec(blockCopier, codecs, false);
    if (!codec.encodeTexture(RALTextureCopier(mInfo, texels, pitch)))
    {
        OSReport("A texture of %u x %u texels did not compress whole; it is left as it was.\n", mInfo.width,
                 mInfo.height);
        return false;
    }
    RALTextureCopierCMPR target(blockInfo, out, 0);
    return target.copyTexelsFromBitmapToPlatformTexture(blockCopier);
}

unsigned int RALTextureWii::calculateBPP(GXTexFmt format)
{
    switch (format)
    {
    case GX_TF_I8:
    case GX_TF_IA4:
    // A texel really takes four bits here, rounded up to a byte; lock cuts the resulting range
    // back to the buffer.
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

// On success the texture stays locked, and the caller has to unlock it after filling so that the
// texels reach the graphics hardware.
unsigned char* RALTextureWii::initLocked(RALTextureWii*& texture, IRALDevice& device,
                                         RALTextureInfo const& info, char const* failure)
{
    unsigned int pitch = 0;
    unsigned char* const texels = texture != nullptr && texture->init(device, info)
                                      ? texture->lock(pitch, 0, kRALCubemapFace_None)
                                      : nullptr;
    if (texels == nullptr)
    {
        OSReport("%s\n", failure);
        delete texture;
        texture = nullptr;
    }
    return texels;
}

// One locked range is remembered at a time, so each lock needs its unlock before the next. The
// face is ignored, and on failure pitch keeps its value.
unsigned char* RALTextureWii::lock(unsigned int& pitch, unsigned int level, eRALCubemapFace)
{
    // The hardware may still be reading these texels, so this waits until it has finished the
    // drawing sent so far.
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
        // The size of the levels before the requested one is its offset: level 2 of a 64 x 64
        // RGBA8 texture starts at 16384 + 4096 = 20480 and holds 16 x 16 texels.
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
    // For a one-level 64 x 64 CMPR texture alone in its buffer, 64 x 64 = 4096 is cut to the 2048
    // bytes that exist.
    mLockedSize = static_cast<unsigned int>(std::min<unsigned long>(1ul * pitch * height, available));
    return mpLocked;
}

void RALTextureWii::unlock()
{
    if (mpLocked == nullptr)
    {
        return;
    }
    // The written texels go from the processor's cache to main memory first; only then is the
    // texture cache dropped, so that the hardware cannot reload old bytes.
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
                                                     unsigned int pitch, unsigned char const*& red,
                                                     unsigned char const*& green, unsigned char const*& blue,
                                                     unsigned char const*& alpha) const
{
    unsigned int const width = mInfo.width;
    // The address calculation leaves bounds to its caller, so texels outside level 0 are turned
    // away here.
    if (data == nullptr || x >= width || y >= mInfo.height)
    {
        return false;
    }
    unsigned char *r, *g, *b, *a;
    if (!RALTextureManipUtil::calcTPLColorComponentPositionsStatic(
            x, y, width, const_cast<unsigned char*>(data), format, pitch, r, g, b, a))
    {
        return false;
    }
    // An 8-bit texel reads the same in every channel, so that readers of colours need no special case.
    red = r != nullptr ? r : a, green = g != nullptr ? g : a, blue = b != nullptr ? b : a, alpha = a;
    // For an 8-bit texel all four addresses now name the same byte, so a write through one of them
    // changes what the others read.
    return true;
}
