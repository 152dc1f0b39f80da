/*
 * Casts a ray from the current camera through a screen point and returns the world position where
 * it crosses a plane. The distance overload works out a plane from the camera and then hands over
 * to the plane overload, so both end in the same intersection.
 */
#include "logic/rules/ZKMath.h"

#include "core/math/ZKUCoord2D.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUPlane.h"
#include "game/camera/IZKRCameraMgr.h"
#include "render/ZKRCamera.h"

namespace ZKMath
{
ZKUVector3 getClipPlanePositionForMousePos(IZKRCameraMgr const& cameras, ZKUCoord2D const& screen,
                                           ZKUVector3 const& planePoint, ZKUVector3 const& planeNormal)
{
    ZKUPlane const plane(planePoint, planeNormal);
    ZKULineSegment ray;
    if (ZKRCamera const* camera = cameras.getCurrentCamera())
    {
        camera->getPickingRay(screen.x, screen.y, ray, 0.0f);
    }
    float t = 0.0f;
    if (!plane.intersect(ray, &t))
    {
        return ZKUVector3();
    }
    return ray.getOrigin() + ray.getDirection() * t;
}

ZKUVector3 getClipPlanePositionForMousePos(IZKRCameraMgr const& cameras, ZKUCoord2D const& screen,
                                           float distance)
{
    // This overload needs the camera itself, for the ray and for the view direction, so it returns
    // before either is used on null.
    ZKRCamera const* camera = cameras.getCurrentCamera();
    if (camera == nullptr)
    {
        return ZKUVector3();
    }
    ZKULineSegment ray;
    camera->getPickingRay(screen.x, screen.y, ray, 0.0f);
    // The distance counts in lengths of the ray's direction vector: from origin (0, 0, 0) with
    // direction (0, 0, 2), a distance of 5 gives (0, 0, 10).
    ZKUVector3 const point = ray.getOrigin() + ray.getDirection() * distance;
    return getClipPlanePositionForMousePos(cameras, screen, point, camera->getViewDir());
}
} // namespace ZKMath
