#include "entity/IZKCameraController.h"

#include "core/math/ZKUVector2.h"

#include <algorithm>
#include <cmath>

namespace
{
ZKUVector2 heading(ZKUVector3 const& direction)
{
    ZKUVector2 horizontal(direction.x, direction.z);
    horizontal.normalize();
    return horizontal;
}
} // namespace

ZKUVector3 IZKCameraController::interpolateCameraDirection(ZKUVector3 const& a, ZKUVector3 const& b, float t)
{
    float const y = (1.0f - t) * a.y + t * b.y;
    ZKUVector2 h = heading(a) * (1.0f - t) + heading(b) * t;
    h.normalize();
    // Directions that are not quite of unit length must not take the root of a negative number.
    float const s = std::sqrt(std::max(0.0f, 1.0f - y * y));
    ZKUVector3 result(h.x * s, y, h.y * s);
    result.safeNormalize();
    return result;
}
