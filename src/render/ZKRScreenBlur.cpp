/*
 * Ties a device blur, which captures drawing into a texture, to the applier that draws that
 * texture on the screen. The constructor takes the device from the renderer, asks it for a blur
 * and passes the textures on. Without a device blur the capture calls do nothing.
 */
#include "render/ZKRScreenBlur.h"

#include "render/IZKRRenderer.h"
#include "render/device/IRALDevice.h"
#include "render/device/IRALScreenBlur.h"
#include "render/device/RALScreenBlurWii.h"

namespace
{
// One texel of the 256-texel blur texture.
constexpr float kBlurTexel = 0.00390625f;
} // namespace

// Members are initialised in their declared order, so mpDevice must stay declared ahead of
// mpDeviceBlur, whose initialiser reads it.
ZKRScreenBlur::ZKRScreenBlur(IZKRRenderer& renderer, IZKUResourceManager const& resources, float blurX,
                             float blurY)
    : mpDevice(renderer.getRALDevice()), mApplier(renderer, resources, blurX, blurY),
      mpDeviceBlur(mpDevice != nullptr ? mpDevice->createScreenBlur() : nullptr)
{
    setupTexture();
}

ZKRScreenBlur::~ZKRScreenBlur()
{
    delete mpDeviceBlur;
}

bool ZKRScreenBlur::beginBlurGenerate()
{
    return mpDeviceBlur != nullptr && mpDeviceBlur->begin();
}

void ZKRScreenBlur::endBlurGenerate()
{
    if (mpDeviceBlur != nullptr)
    {
        mpDeviceBlur->end();
    }
}

void ZKRScreenBlur::setBlurFactor(float factor)
{
    if (mpDeviceBlur != nullptr)
    {
        mpDeviceBlur->setBlurFactor(factor);
    }
    mApplier.updateBlurStrength(factor);
}

void ZKRScreenBlur::flagBlurDirty()
{
    mApplier.setBlurX(kBlurTexel);
}

void ZKRScreenBlur::updateScreenGrid(IZKRRenderer& renderer)
{
    mApplier.setupScreenGrid(renderer);
}

bool ZKRScreenBlur::drawBlurredImageOnScreen()
{
    return mpDevice != nullptr && mApplier.submit(*mpDevice);
}

void ZKRScreenBlur::setupTexture()
{
    if (mpDeviceBlur == nullptr)
    {
        return;
    }
    mApplier.setTexture(mpDeviceBlur->getTexture(), mpDeviceBlur->getWidth(), mpDeviceBlur->getHeight());
    // The offset texture is reached through the console type; for another implementation the cast
    // gives null and the applier gets no offset texture here.
    auto* const console = dynamic_cast<RALScreenBlurWii*>(mpDeviceBlur);
    IRALTexture* const offsets = console != nullptr ? console->getOffsetTexture() : nullptr;
    if (offsets != nullptr)
    {
        RALTextureInfo const& info = offsets->getTextureInfo();
        mApplier.setOffsetTexture(offsets, info.width, info.height);
    }
}
