/*
 * Holds a square render target and a constant offset texture for a screen blur. The constructor
 * makes both; what is drawn between begin and end goes into the target, which getTexture gives
 * out. While either pointer is null, begin and end return false and change no device state.
 */
#include "render/device/RALScreenBlurWii.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALRenderTargetWii.h"

#include "console/OS.h"

#include <cstring>

RALScreenBlurWii::RALScreenBlurWii(RALDeviceWii& device) : mDevice(device)
{
    mInfo.width = kSize;
    mInfo.height = kSize;
    mInfo.surfaceFormat = kRALSurfaceFormat_RGBA8;
    createTarget();
    createOffsetTexture();
}

RALScreenBlurWii::~RALScreenBlurWii()
{
    delete mpOffsetTexture;
    delete mpTarget;
}

void RALScreenBlurWii::createTarget()
{
    mpTarget = static_cast<RALRenderTargetWii*>(mDevice.createRenderTarget());
    if (mpTarget == nullptr || !mpTarget->init(mDevice, mInfo))
    {
        OSReport("The screen blur has no render target; it will not draw.\n");
        // A target that failed init is dropped, so that the null pointer alone tells begin and end
        // not to draw.
        delete mpTarget;
        mpTarget = nullptr;
    }
}

void RALScreenBlurWii::createOffsetTexture()
{
    RALTextureInfo info;
    info.width = kOffsetSize;
    info.height = kOffsetSize;
    info.surfaceFormat = kRALSurfaceFormat_IA8;
    mpOffsetTexture = static_cast<RALTextureWii*>(mDevice.createTexture());
    unsigned char* const texels = RALTextureWii::initLocked(
        mpOffsetTexture, mDevice, info, "The screen blur has no offset texture; it will not draw.");
    if (texels != nullptr)
    {
        // IA8 takes two bytes a texel, hence the factor 2; each byte becomes 1, so every texel is
        // the same.
        std::memset(texels, 1, static_cast<std::size_t>(kOffsetSize) * kOffsetSize * 2);
        mpOffsetTexture->unlock();
    }
}

bool RALScreenBlurWii::begin()
{
    bool unused = false;
    return mpTarget != nullptr && mpOffsetTexture != nullptr && mpTarget->push(mInfo, unused);
}

bool RALScreenBlurWii::end()
{
    // Call only after begin returned true: pop restores the viewport that push saved.
    return mpTarget != nullptr && mpOffsetTexture != nullptr && mpTarget->pop();
}

IRALTexture* RALScreenBlurWii::getTexture()
{
    return mpTarget;
}

IRALTexture* RALScreenBlurWii::getOffsetTexture()
{
    return mpOffsetTexture;
}
