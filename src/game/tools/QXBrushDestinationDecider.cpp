/*
 * Picks a brush's place, normal and hit flag for the pointer. With the action held it casts a ray
 * at the picker's target and takes over the collision's data; a miss, no current camera or a
 * released action leads to positionBrushOnScreen instead. No state is kept between calls, so the
 * outcome rests on the arguments and the current camera.
 */
#include "game/tools/QXBrushDestinationDecider.h"

#include "core/math/ZKULineSegment.h"
#include "entity/render/IZKEntityRayPicker.h"
#include "game/camera/IZKRCameraMgr.h"
#include "logic/rules/ZKMath.h"
#include "render/ZKRCamera.h"
#include "render/ZKRCollisionResult.h"

void QXBrushDestinationDecider::decideBrushDestination(ZKUCoord2D const& pointer, bool actionHeld,
                                                       IZKEntityRayPicker const& picker,
                                                       BrushDestinationResult& result) const
{
    if (actionHeld)
    {
        positionBrushForPetting(pointer, picker, result);
    }
    else
    {
        positionBrushOnScreen(pointer, result);
    }
}

void QXBrushDestinationDecider::positionBrushForPetting(ZKUCoord2D const& pointer, IZKEntityRayPicker const& picker,
                                                        BrushDestinationResult& result) const
{
    ZKRCollisionResult collision;
    ZKUVector3 position;
    ZKUVector3 normal;
    ZKUVector2 uv;
    // The collision points at these locals, so result stays untouched until a hit is certain.
    collision.mpPosition = &position;
    collision.mpNormal = &normal;
    collision.mpTexCoord0 = &uv;
    if (findCollisionPointOnTargetEntity(pointer, picker, collision))
    {
        result.hit = true;
        result.position = position;
        result.normal = normal;
        result.textureCoordinate = uv;
        return;
    }
    positionBrushOnScreen(pointer, result);
}

void QXBrushDestinationDecider::positionBrushOnScreen(ZKUCoord2D const& pointer, BrushDestinationResult& result) const
{
    // Cleared explicitly, because result may still hold a hit from an earlier call.
    result.hit = false;
    result.position = ZKMath::getClipPlanePositionForMousePos(mCameras, pointer, kFloatDistance);
    // Minus the view direction points back towards the camera; without a camera the normal keeps
    // its earlier value.
    if (ZKRCamera const* const camera = mCameras.getCurrentCamera())
    {
        result.normal = camera->getViewDir() * -1.0f;
    }
}

bool QXBrushDestinationDecider::findCollisionPointOnTargetEntity(ZKUCoord2D const& pointer,
                                                                 IZKEntityRayPicker const& picker,
                                                                 ZKRCollisionResult& result) const
{
    ZKRCamera const* const camera = mCameras.getCurrentCamera();
    // Counts as a miss, which sends petting on to the floating placement.
    if (camera == nullptr)
    {
        return false;
    }
    ZKULineSegment ray;
    camera->getPickingRay(pointer.x, pointer.y, ray, 0.0f);
    return picker.intersectRay(ray, result);
}
