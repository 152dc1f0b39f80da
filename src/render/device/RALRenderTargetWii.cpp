/*
 * Redirects drawing into a texture by way of the frame buffer. push saves the viewport and
 * switches the device to texture rendering; pop copies the drawn area into the texel memory and
 * puts the screen state back. Each push needs its own pop before the next, since a single saved
 * viewport is kept and a nested push would overwrite it.
 */
#include "render/device/RALRenderTargetWii.h"

#include "render/device/RALConversionsWii.h"
#include "render/device/RALDeviceWii.h"

#include "console/OS.h"

RALRenderTargetWii::RALRenderTargetWii(RALDeviceWii& device)
    : mDevice(device), mRestoreAntiAliasing(device.isAntiAliasing())
{
}

bool RALRenderTargetWii::push(RALTextureInfo const& info, bool&)
{
    mDevice.getViewport(mSavedViewport);
    mDevice.setViewport(RALViewport{0, 0, info.width, info.height, 0.0f, 1.0f});
    GXSetScissor(0, 0, info.width, info.height);
    mRestoreAntiAliasing = mDevice.isAntiAliasing();
    if (mRestoreAntiAliasing)
    {
        mDevice.setTexturePixelFormat(true);
        mDevice.setScreenCopyFilter(false);
    }
    mDevice.setRenderToTexture(true);
    return true;
}

bool RALRenderTargetWii::pop()
{
    unsigned char* const memory = getTexelMemory();
    if (memory == nullptr)
    {
        OSReport("A render target without texel memory cannot take the frame; nothing is copied.\n");
    }
    else
    {
        copyIntoTexture(memory);
    }
    restoreScreen();
    return memory != nullptr;
}

void RALRenderTargetWii::copyIntoTexture(unsigned char* memory) const
{
    RALTextureInfo const& info = getTextureInfo();
    GXTexFmt format = GX_TF_RGBA8;
    RALConversionsWii::convertSurfaceFormatToGX(info.surfaceFormat, format);
    auto const width = static_cast<u16>(info.width);
    auto const height = static_cast<u16>(info.height);
    // The clear made by GXCopyTex obeys the colour and depth write masks, so they are set first;
    // with mDepthWrite false the depth values survive.
    GXSetZMode(GX_TRUE, GX_ALWAYS, mDepthWrite);
    GXSetColorUpdate(mColorWrite);
    GXSetCopyClear(GXColor{255, 255, 255, 255}, 0xFFFFFF);
    GXDrawDone();
    GXSetTexCopySrc(0, 0, width, height);
    GXSetTexCopyDst(width, height, format, info.mipCount != 0);
    GXCopyTex(memory, mColorWrite || mDepthWrite);
    // Holds later drawing back until the copy has read the frame buffer.
    GXPixModeSync();
    GXSetColorUpdate(GX_TRUE);
    GXSetZMode(GX_TRUE, GX_LEQUAL, GX_TRUE);
    // Texels cached before the copy would be stale.
    GXInvalidateTexAll();
}

void RALRenderTargetWii::restoreScreen()
{
    mDevice.setViewport(mSavedViewport);
    // The scissor follows the saved viewport's rectangle; push saves no scissor of its own.
    GXSetScissor(mSavedViewport.x, mSavedViewport.y, mSavedViewport.width, mSavedViewport.height);
    mDevice.setRenderToTexture(false);
    if (mRestoreAntiAliasing)
    {
        mDevice.setScreenCopyFilter(true);
        mDevice.setTexturePixelFormat(false);
    }
}
