// The console device's textures, render targets and effects.
#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectWii.h"
#include "render/device/RALRenderTargetWii.h"
#include "render/device/RALScreenBlurWii.h"
#include "render/device/RALShadowMapWii.h"
#include "render/device/RALTextureLoaderWii.h"
#include "render/device/RALTextureWii.h"

IRALEffect* RALDeviceWii::createEffect()
{
    return new (eAllocBucket(41)) RALEffectWii(*this);
}

IRALTexture* RALDeviceWii::createTexture()
{
    return new (eAllocBucket(61)) RALTextureWii();
}

IRALTextureLoader* RALDeviceWii::createTextureLoader()
{
    return new (eAllocBucket(41)) RALTextureLoaderWii(*this);
}

void RALDeviceWii::bindTexture(unsigned int stage, IRALTexture* texture)
{
    // The cast gives null both for a null texture and for one of another class, so one test covers
    // the two.
    auto* const consoleTexture = dynamic_cast<RALTextureWii*>(texture);
    // GX has eight texture maps, 0 to 7; stage 7 is the last accepted and stage 8 does nothing.
    if (consoleTexture != nullptr && stage <= GX_TEXMAP7)
    {
        consoleTexture->setTexture(static_cast<GXTexMapID>(stage));
    }
}

IRALRenderTarget* RALDeviceWii::createRenderTarget()
{
    return new (eAllocBucket(61)) RALRenderTargetWii(*this);
}

IRALShadowMap* RALDeviceWii::createShadowMap()
{
    // The map is built in two steps: the constructor, then init, which can fail. A map that failed
    // is deleted here, so the caller gets either a ready map or null.
    auto* map = new (eAllocBucket(41)) RALShadowMapWii(*this);
    if (map != nullptr && !map->init())
    {
        delete map;
        map = nullptr;
    }
    return map;
}

IRALScreenBlur* RALDeviceWii::createScreenBlur()
{
    return new (eAllocBucket(41)) RALScreenBlurWii(*this);
}

void RALDeviceWii::setTexturePixelFormat(bool texture)
{
    // Dithering goes with the 16-bit format, where it hides colour steps; 24-bit colour does not
    // need it, so both settings change together.
    GXSetPixelFmt(texture ? GX_PF_RGB8_Z24 : GX_PF_RGB565_Z16, GX_ZC_LINEAR);
    GXSetDither(!texture);
}

void RALDeviceWii::setScreenCopyFilter(bool screen) const
{
    if (screen)
    {
        // The values come from mpMode, so the filter follows whichever render mode is active at
        // the time of the call.
        GXSetCopyFilter(mpMode->aa, mpMode->sample_pattern, GX_TRUE, mpMode->vfilter);
    }
    else
    {
        GXSetCopyFilter(GX_FALSE, nullptr, GX_FALSE, nullptr);
    }
}
