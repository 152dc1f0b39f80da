/*
 * Builds a rotation from viewer space to world space in two steps, a turn about the vertical and
 * then a tilt, both taken from the picking ray at a screen position. The tilt depends on the
 * direction given, so a transform made for one direction does not fit another.
 */
#include "entity/render/ZKCameraToWorldDirectionCalculator.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKUCoord2D.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "game/camera/IZKRCameraMgr.h"
#include "render/ZKRCamera.h"

namespace
{
constexpr ZKUVector3 kForward{0.0f, 0.0f, -1.0f};

bool isZero(ZKUVector3 const& v)
{
    return VectorEqual(v, ZKUVector3::kVectorOrigin, kEpsilon);
}

// The rotation turning the unit direction from onto the unit direction to.
ZKUTransform rotationOnto(ZKUVector3 const& from, ZKUVector3 const& to)
{
    ZKUVector3 axis;
    float angle = 0.0f;
    from.calcAngleOfRotation(to, axis, angle);
    ZKUTransform rotation;
    rotation.set(angle, axis);
    return rotation;
}
} // namespace

void ZKCameraToWorldDirectionCalculator::generateCameraToWorldTransform(ZKUVector3 const& direction,
                                                                        ZKUCoord2D const& screen,
                                                                        ZKUTransform& out) const
{
    out.makeIdentity();
    ZKRCamera const* const camera = mCameras.getCurrentCamera();
    if (isZero(direction) || camera == nullptr)
    {
        return;
    }
    ZKULineSegment ray;
    camera->getPickingRay(screen.x, screen.y, ray, 1.0f);
    ZKUVector3 const& r = ray.getDirection();
    ZKUVector3 const rayHeading(r.x, 0.0f, r.z);
    float const horizontalLength = rayHeading.length();
    // A vertical ray has no heading to turn to.
    if (!isZero(rayHeading))
    {
        out = rotationOnto(kForward, rayHeading.normalized());
    }
    // The turned direction is flattened and given the ray's rise. For a ray of (0.6, -0.8, 0),
    // forward becomes (1, 0, 0) and then (0.6, -0.8, 0), while backward becomes (-0.6, -0.8, 0):
    // it points down as well.
    ZKUVector3 level = out.transformDirection(direction);
    level.y = 0.0f;
    level.safeNormalize();
    ZKUVector3 const tilted(level.x * horizontalLength, r.y, level.z * horizontalLength);
    // A direction straight up or down has no level part, so it is left without a tilt.
    if (!isZero(tilted) && !isZero(level))
    {
        out = out * rotationOnto(level, tilted.normalized());
    }
}

void ZKCameraToWorldDirectionCalculator::convertCameraToWorldDirection(ZKUVector3& direction,
                                                                       ZKUCoord2D const& screen) const
{
    // A zero direction, or no current camera, gives the identity and leaves the direction as it
    // was.
    ZKUTransform toWorld;
    generateCameraToWorldTransform(direction, screen, toWorld);
    direction = toWorld.transformDirection(direction);
}
