/*
 * Sets the frame buffer up for a depth pass and then copies the depth that was drawn into a
 * texture. init creates that texture and the lookup ramp before the first pass. Each pass is a
 * pair of calls: beginRender limits the drawing area and notes the antialiasing state, and
 * endRender copies the depth through updateMap, then puts the device back. The UV scale records
 * how much of the square texture the copy covers.
 */
#include "render/device/RALShadowMapWii.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALTextureWii.h"

#include "console/OS.h"

#include <algorithm>
#include <cstring>

namespace
{
// Where texel (x, y) of an IA8 texture of the width lies: 4 x 4 tiles of 32 bytes, row by row.
unsigned int ia8Offset(unsigned int x, unsigned int y, unsigned int width)
{
    // Texel (5, 6) at width 256 lies in tile 1 * 64 + 1 = 65, which starts at byte 2080, and is
    // texel 2 * 4 + 1 = 9 there, so its offset is 2098. The width must be a multiple of 4, since
    // width / 4 drops a partial tile.
    return ((y / 4) * (width / 4) + x / 4) * 32 + ((y % 4) * 4 + x % 4) * 2;
}
} // namespace

RALShadowMapWii::RALShadowMapWii(RALDeviceWii& device)
    : mDevice(device), mRestoreAntiAliasing(device.isAntiAliasing())
{
}

RALShadowMapWii::~RALShadowMapWii()
{
    delete mpRamp;
    delete mpTexture;
}

bool RALShadowMapWii::init()
{
    return createShadowTexture() && createRampTexture();
}

bool RALShadowMapWii::createShadowTexture()
{
    mInfo.width = mResolution;
    mInfo.height = mResolution;
    mInfo.surfaceFormat = kRALSurfaceFormat_IA8;
    mInfo.flags[0] = 1;
    mpTexture = new (eAllocBucket(41)) RALTextureWii();
    unsigned char* const texels = RALTextureWii::initLocked(
        mpTexture, mDevice, mInfo, "The shadow map's texture cannot be had; shadows stay off.");
    if (texels == nullptr)
    {
        return false;
    }
    // The far plane everywhere: until the first depth pass, and below the rows its copy fills, the
    // map shadows nothing.
    std::memset(texels, 0xFF, static_cast<std::size_t>(mResolution) * mResolution * 2);
    mpTexture->unlock();
    return true;
}

bool RALShadowMapWii::createRampTexture()
{
    RALTextureInfo info;
    info.width = kRampSize;
    info.height = kRampSize;
    info.surfaceFormat = kRALSurfaceFormat_IA8;
    mpRamp = new (eAllocBucket(41)) RALTextureWii();
    unsigned char* const texels = RALTextureWii::initLocked(
        mpRamp, mDevice, info, "The shadow map's ramp cannot be had; shadows stay off.");
    if (texels == nullptr)
    {
        return false;
    }
    for (unsigned int y = 0; y < kRampSize; ++y)
    {
        for (unsigned int x = 0; x < kRampSize; ++x)
        {
            unsigned char* const texel = texels + ia8Offset(x, y, kRampSize);
            // A depth of 0x1234 has the bytes 0x12 and 0x34, and looking up column 0x12, row 0x34
            // gives these two bytes again.
            texel[0] = static_cast<unsigned char>(x);
            texel[1] = static_cast<unsigned char>(y);
        }
    }
    mpRamp->initTexture(texels, kRampSize, kRampSize, GX_TF_IA8, GX_CLAMP, GX_REPEAT, GX_FALSE, info);
    mpRamp->unlock();
    // Linear filtering would blend neighbouring entries, and the exact byte pair would be lost.
    mpRamp->setFilter(GX_NEAR, GX_NEAR);
    return true;
}

void RALShadowMapWii::beginRender()
{
    GXRenderModeObj const& mode = mDevice.getRenderMode();
    // Read again for each pass, so that endRender undoes exactly what was switched here even if
    // the setting changes in between.
    mRestoreAntiAliasing = mDevice.isAntiAliasing();
    unsigned int const width = std::min<unsigned int>(mResolution, mode.fbWidth);
    unsigned int const height =
        std::min<unsigned int>(mResolution, mRestoreAntiAliasing ? mode.xfbHeight : mode.efbHeight);
    if (mRestoreAntiAliasing)
    {
        RALDeviceWii::setTexturePixelFormat(true);
    }
    mDevice.setScreenCopyFilter(false);
    mDevice.setRenderToTexture(true);
    mDevice.setViewport(RALViewport{0, 0, width, height, 0.0f, 1.0f});
    // A 512 x 480 viewport leaves a 506 x 474 scissor box starting at (3, 3).
    GXSetScissor(kBorder, kBorder, width - 2 * kBorder, height - 2 * kBorder);
}

void RALShadowMapWii::endRender()
{
    // The copy has to come before the restoring calls, while the depth is still held in the pass's
    // pixel format and the copy filter is off.
    updateMap();
    mDevice.setRenderToTexture(false);
    if (mRestoreAntiAliasing)
    {
        RALDeviceWii::setTexturePixelFormat(false);
    }
    mDevice.setScreenCopyFilter(true);
    GXRenderModeObj const& mode = mDevice.getRenderMode();
    mDevice.setViewport(RALViewport{0, 0, mode.fbWidth, mode.efbHeight, 0.0f, 1.0f});
    GXSetScissor(0, 0, mode.fbWidth, mode.efbHeight);
    // Depth test and depth writes are turned on again whatever the pass left set.
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
}

void RALShadowMapWii::updateMap()
{
    unsigned int pitch = 0;
    unsigned char* const texels =
        mpTexture != nullptr ? mpTexture->lock(pitch, 0, kRALCubemapFace_None) : nullptr;
    // Without a lock the map and the UV scale keep their former values, and endRender still
    // restores the device.
    if (texels == nullptr)
    {
        return;
    }
    GXRenderModeObj const& mode = mDevice.getNormalRenderMode();
    auto const width = static_cast<u16>(std::min<unsigned int>(mResolution, mode.fbWidth));
    auto const height = static_cast<u16>(std::min<unsigned int>(mResolution, mode.efbHeight));
    // A copy of 512 x 480 into the 512 x 512 texture gives (1, 0.9375).
    mUVScale = {static_cast<float>(width) / static_cast<float>(mResolution),
                static_cast<float>(height) / static_cast<float>(mResolution)};
    GXSetTexCopySrc(0, 0, width, height);
    // The destination takes the full texture width even for a narrower copy, because it sets the
    // distance between rows of tiles.
    GXSetTexCopyDst(static_cast<u16>(mResolution), static_cast<u16>(mResolution), GX_TF_Z16, GX_FALSE);
    // GX_TRUE also clears the copied area of the frame buffer once it has been read.
    GXCopyTex(texels, GX_TRUE);
    // Holds later drawing back until the copy has finished, so that nothing samples a half-written
    // map.
    GXPixModeSync();
    mpTexture->unlock();
    mpTexture->setFilter(GX_LINEAR, GX_LINEAR);
}

IRALTexture* RALShadowMapWii::getTexture()
{
    return mpTexture;
}

IRALTexture* RALShadowMapWii::getRampMap()
{
    return mpRamp;
}
