/*
 * Registers the time callback for as long as the system lives and, on each update, gathers the
 * current setting's light rig, backdrop and water for one drawApp() call.
 */
#include "game/app/render/QXRenderingSystem.h"

#include "game/app/render/IQXAppRenderer.h"
#include "game/setting/IQXSettingManager.h"
#include "game/setting/IZKSetting.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRRenderer.h"

QXRenderingSystem::QXRenderingSystem(IQXSettingManager& settings, ZKRRenderer& renderer,
                                     IQXAppRenderer& appRenderer, IQXUIManager* ui,
                                     IZKRShadowManager* shadows, IZKExternalMenu* menu, ZKUUniqueID& ids,
                                     ZKUTimekeeper const& gameTime)
    : mSettings(settings), mRenderer(renderer), mAppRenderer(appRenderer), mpUI(ui), mpShadows(shadows),
      mpMenu(menu), mTimeCallback(ids, gameTime)
{
    // The renderer is given the address of a member, so the destructor has to remove it before
    // that member is destroyed.
    mRenderer.getGlobalCallbackManager().addGlobalCallback(&mTimeCallback);
}

QXRenderingSystem::~QXRenderingSystem()
{
    mRenderer.getGlobalCallbackManager().removeGlobalCallback(&mTimeCallback);
}

void QXRenderingSystem::update()
{
    mRenderer.getUpdateables().update();
    // The setting is asked for only when there is one; without it the frame is still drawn, with
    // null water.
    IZKSetting const* const setting = mSettings.hasSetting() ? mSettings.getSetting() : nullptr;
    mAppRenderer.drawApp(true, mSettings.getLightRig(), mpUI, mpShadows, mpMenu, mSettings.getBackdropName(),
                         setting != nullptr ? setting->getWater() : nullptr, true, mPaused);
}
