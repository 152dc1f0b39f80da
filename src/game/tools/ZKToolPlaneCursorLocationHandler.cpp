/*
 * Turns a pixel into a world point by going from the camera along the picking ray for the
 * tool-plane distance. The per-frame update stores that point for the pointer, while the
 * starting-position query computes its own points and leaves the stored one alone.
 */
#include "game/tools/ZKToolPlaneCursorLocationHandler.h"

#include "core/math/ZKULineSegment.h"
#include "core/math/ZKURect.h"
#include "core/platform/IIALInputState.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "input/IZKWindow.h"
#include "physics/IZKWorldRayCast.h"

void ZKToolPlaneCursorLocationHandler::update()
{
    int x = 0;
    int y = 0;
    mState.getPointerPosition(x, y);
    // Passing mPosition itself as the output is what keeps the last point when getTargetPosition()
    // returns early.
    getTargetPosition(x, y, mPosition);
}

void ZKToolPlaneCursorLocationHandler::getTargetPosition(int x, int y, ZKUVector3& out) const
{
    ZKRCamera const* const camera = mpCameras != nullptr ? mpCameras->getCurrentCamera() : nullptr;
    if (!mSettings.hasSetting() || camera == nullptr)
    {
        return;
    }
    ZKULineSegment ray;
    camera->getPickingRay(x, y, ray, 1.0f);
    out = camera->getPosition() + ray.getDirection() * ZKCameraBase::toolPlaneDistanceOf(*camera);
}

void ZKToolPlaneCursorLocationHandler::calculateValidStartingPosition(ZKUVector3& out) const
{
    ZKURect window;
    mWindow.getRect(window);
    ZKUVector3 centre;
    // Half the width and height, not the midpoint of the edges: a window from 100 to 740 gives x =
    // 320, relative to its left edge.
    getTargetPosition((window.right - window.left) / 2, (window.bottom - window.top) / 2, centre);
    int x = 0;
    int y = 0;
    mState.getPointerPosition(x, y);
    getTargetPosition(x, y, out);
    IZKSetting const* const setting = mSettings.getSetting();
    IZKWorldRayCast const* const rays = setting != nullptr ? setting->getRayCast() : nullptr;
    // Without a setting or a ray cast there is nothing to test against, and the pointer's point
    // stands.
    if (rays != nullptr &&
        rays->castRay(kCollisionLayerGameObject, out, centre, static_cast<IZKWorldRayCast::Hits*>(nullptr)))
    {
        out = centre;
    }
}
