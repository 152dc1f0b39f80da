#include "render/device/RALTextureWii.h"

#include "core/memory/SALMemoryAllocator32BWii.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALConversionsWii.h"

#include "console/OS.h"

#include <algorithm>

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

bool RALTextureWii::convert(IRALDevice&, RALTextureInfo const& info)
{
    if (info == mInfo)
    {
        return true;
    }
    // Conversions need the block codec, which the device does not have yet.
    return false;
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

bool RALTextureWii::calcColorComponentPositionsConst(unsigned int, unsigned int, unsigned char const*,
                                                     eRALSurfaceFormat, unsigned int, unsigned char const*&,
                                                     unsigned char const*&, unsigned char const*&,
                                                     unsigned char const*&) const
{
    // Texel positions in the console's tiled layouts come with the texel copiers.
    return false;
}
