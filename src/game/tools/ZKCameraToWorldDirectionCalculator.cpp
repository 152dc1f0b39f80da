#include "game/tools/ZKCameraToWorldDirectionCalculator.h"

#include "core/math/ZKULineSegment.h"
#include "game/camera/IZKRCameraMgr.h"
#include "render/ZKRCamera.h"

#include <cmath>

bool ZKCameraToWorldDirectionCalculator::calculate(ZKUVector3 const& direction, int x, int y, ZKUVector3& out) const
{
    ZKRCamera const* const camera = mpCameras != nullptr ? mpCameras->getCurrentCamera() : nullptr;
    if (camera == nullptr)
    {
        return false;
    }
    ZKULineSegment ray;
    camera->getPickingRay(x, y, ray, 1.0f);
    ZKUVector3 forward = ray.getDirection();
    forward.safeNormalize();
    // The screen's right and up at that point; a ray straight up or down takes the world's x as
    // its right.
    ZKUVector3 right = forward.cross(ZKUVector3(0.0f, 1.0f, 0.0f));
    if (right.lengthSqr() < 1e-6f)
    {
        right = ZKUVector3(1.0f, 0.0f, 0.0f);
    }
    right.safeNormalize();
    ZKUVector3 const up = right.cross(forward);
    out = right * direction.x + up * direction.y - forward * direction.z;
    return true;
}
