/*
 * Derives one float, the distance beyond the tool plane, from the camera and the slot's camera
 * record.
 */
#include "logic/rules/ZKToolPlaneDistanceComparison.h"

#include "entity/ZKPerceptionInfo.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/setting/IZKSettingManager.h"

#include <cmath>

bool ZKToolPlaneDistanceComparison::read(ZKPerceptionInfo const*, float& value)
{
    // Set first, so a missing setting, camera or record leaves 1000 and the read still returns
    // true.
    value = kNoCamera;
    ZKRCamera const* const camera = mSettings.hasSetting() ? mCameras.getCurrentCamera() : nullptr;
    ZKPerceptionInfo const* const toCamera = mSlot.get(ePerceptionInfo_Camera);
    if (camera != nullptr && toCamera != nullptr)
    {
        float const distance = toCamera->distanceSq > 0.0f ? std::sqrt(toCamera->distanceSq) : 0.0f;
        // A distance of 12 with the plane at 10 gives 2; standing nearer than the plane gives a
        // negative value.
        value = distance - ZKCameraBase::toolPlaneDistanceOf(*camera);
    }
    return true;
}
