/*
 * Answers with the camera manager's own main-camera check and keeps no state.
 */
#include "logic/rules/ZKDefaultCameraComparison.h"

#include "game/camera/IZKBackdropCameraManager.h"

bool ZKDefaultCameraComparison::find(IZKBackdropCameraManager const& cameras) const
{
    return cameras.isActiveCameraMain();
}
