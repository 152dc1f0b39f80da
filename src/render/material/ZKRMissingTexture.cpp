/*
 * Builds one small texture at construction and hands out counted references to it. The constructor
 * runs createMissingTexture, which describes the texture, makes its device side, fills a bitmap on
 * the stack and copies that into the locked texels.
 */
#include "render/material/ZKRMissingTexture.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRTexture.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(43);
constexpr unsigned int kSide = 8;
constexpr unsigned char kPink[3] = {255, 128, 192};
} // namespace

ZKRMissingTexture::ZKRMissingTexture(IRALDevice& device) : mDevice(device)
{
    createMissingTexture();
}

ZKRMissingTexture::~ZKRMissingTexture() = default;

ZKURefCountedPtr<ZKRTexture> ZKRMissingTexture::getTexture() const
{
    return mTexture;
}

void ZKRMissingTexture::createMissingTexture()
{
    static ZKUResourceName const sName(u"Missing Texture");
    RALTextureInfo info;
    info.width = info.height = kSide;
    info.mipCount = 1;
    info.surfaceFormat = kRALSurfaceFormat_RGBA8;
    info.name = sName.getToken();
    info.flags[0] = 1;
    mTexture = new (kAllocBucket) ZKRTexture(sName, info);
    // Leaves mTexture null, which getTexture then returns to its callers.
    if (!mTexture)
    {
        return;
    }
    // A texture the device could not make stays without texels; it binds as none.
    mTexture->createRALTexture(mDevice);
    // Three bytes per texel without row padding, 8 * 8 * 3 = 192 in all; copyTexelsFromBitmap
    // supplies the alpha and applies the device's pitch.
    unsigned char bitmap[kSide * kSide * 3];
    for (unsigned int i = 0; i < kSide * kSide; ++i)
    {
        std::copy_n(kPink, 3, bitmap + 3 * i);
    }
    unsigned int pitch = 0;
    // Null when there is no device texture, so the copy and the matching unlock are both skipped.
    unsigned char* const texels = mTexture->lock(pitch, 0, kRALCubemapFace_None);
    if (texels != nullptr)
    {
        mTexture->copyTexelsFromBitmap(texels, bitmap, pitch);
        mTexture->unlock();
    }
}
