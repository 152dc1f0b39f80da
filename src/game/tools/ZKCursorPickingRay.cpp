/*
 * Asks the current camera for a picking ray through the pointer's pixel, after checking both
 * pointer and camera so that a failed call writes nothing.
 */
#include "game/tools/ZKCursorPickingRay.h"

#include "core/math/ZKULineSegment.h"
#include "core/platform/IIALInputState.h"
#include "game/camera/IZKRCameraMgr.h"
#include "render/ZKRCamera.h"

bool ZKCursorPickingRay::getRay(ZKULineSegment& out) const
{
    ZKRCamera const* const camera = mpCameras != nullptr ? mpCameras->getCurrentCamera() : nullptr;
    if (!mState.getPointerValid() || camera == nullptr)
    {
        return false;
    }
    int x = 0;
    int y = 0;
    mState.getPointerPosition(x, y);
    camera->getPickingRay(x, y, out, 0.0f);
    return true;
}
