/*
 * Builds a camera placement in layers, each overwriting the one before: member defaults, the scene
 * camera, then the map. recalculate turns a target point into an orthogonal direction and up, so
 * position must be set before it runs. Without a scene camera or a placement in the map, the
 * default direction and up stand.
 */
#include "game/camera/ZKCameraDescriptionData.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IQXEmbeddedCameraFinder.h"
#include "game/camera/QXCameraProperties.h"
#include "physkit/hkxCamera.h"
#include "property/keys/ZKPropKeys.h"
#include "render/ZKRCamera.h"
#include "render/scene/ZKGSceneCameraList.h"

ZKCameraDescriptionData::ZKCameraDescriptionData(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder)
    : up(ZKRCamera::sDefaultUpVector)
{
    if (hkxCamera const* camera = finder.getCamera())
    {
        nearClip = camera->m_near;
        farClip = camera->m_far;
        position = ZKGSceneCameraList::getCameraFrom(camera);
        up = ZKGSceneCameraList::getCameraUp(camera);
        // Keeps the scene camera's own up, and so its roll; the map's placement below drops it for
        // the default up.
        recalculate(ZKGSceneCameraList::getCameraFocus(camera), false);
    }
    GetProperty(map, kNearClipToken, nearClip);
    GetProperty(map, kFarClipToken, farClip);
    GetProperty(map, kAspectRatioToken, aspectRatio);
    bool const hasPosition = GetProperty(map, kPositionToken, position);
    // A map that gives only a position thus looks along +x, even where the scene camera looked
    // elsewhere.
    ZKUVector3 lookAt = position + ZKUVector3(1.0f, 0.0f, 0.0f);
    bool const hasLookAt = GetProperty(map, kLookAtPositionToken, lookAt);
    if (hasPosition || hasLookAt)
    {
        recalculate(lookAt, true);
    }
}

void ZKCameraDescriptionData::recalculate(ZKUVector3 const& target, bool useDefaultUp)
{
    direction = target - position;
    direction.safeNormalize();
    // Direction (1,0,0) with up (0,1,0) gives right (0,0,1), and right x direction gives back
    // (0,1,0).
    ZKUVector3 right = direction.cross(useDefaultUp ? ZKRCamera::sDefaultUpVector : up);
    right.safeNormalize();
    up = right.cross(direction);
    up.safeNormalize();
}

ZKUVector3 ZKCameraDescriptionData::getRight() const
{
    ZKUVector3 right = direction.cross(up);
    right.safeNormalize();
    return right;
}
