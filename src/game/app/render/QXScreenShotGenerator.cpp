/*
 * Makes a render target, has the frame renderer draw the current setting into it, and returns it
 * as the texture; each failure is reported and gives null.
 */
#include "game/app/render/QXScreenShotGenerator.h"

#include "core/math/IZKErrorHandler.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/setting/IQXSettingManager.h"
#include "game/setting/IZKSetting.h"
#include "render/ZKRLightRig.h"
#include "render/material/ZKRRenderTarget.h"
#include "render/material/ZKRTextureFactory.h"

#include <string>

ZKURefCountedPtr<IZKRTexture> QXScreenShotGenerator::generate(int width, int height)
{
    std::string const size = std::to_string(width) + " x " + std::to_string(height);
    if (mpTextures == nullptr || mpRenderer == nullptr || width <= 0 || height <= 0)
    {
        mErrors.report(("Screenshot of " + size + ": no render device to draw it.").c_str());
        return nullptr;
    }
    ZKURefCountedPtr<ZKRTexture> const target = mpTextures->createRT(
        static_cast<unsigned int>(width), static_cast<unsigned int>(height), kRALSurfaceFormat_RGBA8, false);
    auto* const renderTarget = static_cast<ZKRRenderTarget*>(target.get());
    // push() is tried only on a target that exists, and a failed push returns here without
    // reaching pop().
    if (renderTarget == nullptr || !renderTarget->push())
    {
        mErrors.report(("Screenshot of " + size + ": the render target cannot be made.").c_str());
        return nullptr;
    }
    IZKSetting const* const setting = mSettings.hasSetting() ? mSettings.getSetting() : nullptr;
    // The three nulls leave out the interface, the shadows and the external menu; the two closing
    // false values turn off the debug layers and the paused state.
    mpRenderer->drawApp(true, mSettings.getLightRig(), nullptr, nullptr, nullptr, mSettings.getBackdropName(),
                        setting != nullptr ? setting->getWater() : nullptr, false, false);
    // Balances the push above, so that later drawing no longer goes into the screenshot.
    renderTarget->pop();
    return target;
}
