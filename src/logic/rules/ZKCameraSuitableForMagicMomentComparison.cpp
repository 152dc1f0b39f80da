/*
 * Asks the active camera's controller whether it suits a magic moment; the base class compares the
 * answer with the expected value.
 */
#include "logic/rules/ZKCameraSuitableForMagicMomentComparison.h"

#include "entity/IZKCameraController.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IZKBackdropCameraManager.h"

bool ZKCameraSuitableForMagicMomentComparison::find(IZKBackdropCameraManager const& cameras) const
{
    // Unless mAllowElevated is set, an active camera other than the main one is refused before its
    // controller is asked.
    if (!mAllowElevated && !cameras.isActiveCameraMain())
    {
        return false;
    }
    ZKCameraBase const* const camera = cameras.getActiveCamera();
    IZKCameraController const* const controller = camera != nullptr ? camera->getController() : nullptr;
    // A missing camera or controller counts as unsuitable, so the base test then passes if false
    // is expected.
    return controller != nullptr && controller->isSuitableForMagicMoment();
}
