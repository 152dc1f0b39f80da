/*
 * Draws the external menu's frames from update. When the menu closes, active is false but
 * mWasActive still true, so one cleared frame is shown black; the next update finds both false and
 * returns before touching the renderer.
 */
#include "game/app/QXInterimRenderingSystem.h"

#include "core/math/ZKUColor.h"
#include "render/ZKRRenderer.h"
#include "resource/IZKExternalMenu.h"

QXInterimRenderingSystem::QXInterimRenderingSystem(ZKRRenderer& renderer, IZKExternalMenu& menus)
    : mRenderer(renderer), mMenus(menus)
{
}

void QXInterimRenderingSystem::update()
{
    bool const active = mMenus.isActive();
    if (!active && !mWasActive)
    {
        return;
    }
    mWasActive = active;
    if (!mRenderer.beginFrame())
    {
        return;
    }
    mRenderer.clearBuffers(true, true, false, ZKUColor::kBlack, 1.0f, 0);
    bool drew = false;
    if (active)
    {
        mMenus.update();
        drew = mMenus.draw(*mRenderer.getRALDevice(), false);
    }
    mRenderer.setBlack(!drew);
    mRenderer.endFrame(true);
}
