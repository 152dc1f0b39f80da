/*
 * Builds a brush's transform in two steps: first the position and the axes from surface normal and
 * camera, then a tilt on top. The first step starts from identity, so nothing of the earlier
 * transform remains. The tilt carries over between calls in mTilt and moves by the frame time, so
 * the placement has to run once a frame.
 */
#include "game/tools/QXBrushDestinationApplier.h"

#include "core/math/IZKUTimekeeper.h"
#include "game/camera/IZKRCameraMgr.h"
#include "render/ZKRCamera.h"

#include <algorithm>

void QXBrushDestinationApplier::positionBrushForDesiredPosition(ZKUTransform& transform, ZKUVector3 const& position,
                                                                ZKUVector3 const& normal, bool hit, QXBrushState const&,
                                                                ZKUVector3& outPosition, ZKUVector3& outNormal,
                                                                bool& outTouching)
{
    outPosition = position;
    outNormal = normal;
    outTouching = hit;
    positionBrushAtLocationAndNormal(transform, position, normal);
    fudgeRotationForOnScreen(transform, hit);
}

void QXBrushDestinationApplier::positionBrushAtLocationAndNormal(ZKUTransform& transform, ZKUVector3 const& position,
                                                                 ZKUVector3 const& normal) const
{
    transform.makeIdentity();
    ZKRCamera const* const camera = mCameras.getCurrentCamera();
    // The position is not applied in this case either, and the caller still tilts the identity
    // transform.
    if (camera == nullptr)
    {
        return;
    }
    ZKUVector3 const right = camera->getViewDir().cross(ZKUVector3::kVectorAxisY) * -1.0f;
    // A zero normal (or one along the camera's right) leaves the axes zero rather than NaN.
    ZKUVector3 across = normal.cross(right);
    across.safeNormalize();
    ZKUVector3 along = normal.cross(across);
    along.safeNormalize();
    transform.setRow(0, along);
    transform.setRow(1, normal);
    transform.setRow(2, across);
    transform.convert4x4ColumnMajor();
    transform.setTranslation(position);
}

void QXBrushDestinationApplier::fudgeRotationForOnScreen(ZKUTransform& transform, bool hit)
{
    float step = kTiltSpeed * mTime.getFrameDeltaInSeconds();
    if (hit)
    {
        step = -step;
    }
    // Floating lowers the tilt towards -1.2 and a hit raises it towards 0. At 0.02 seconds a frame
    // the step is 0.1, so a full swing takes twelve frames.
    mTilt = std::clamp(mTilt - step, kMinimumTilt, 0.0f);
    // Taken out during the rotation and put back after it, so the tilt can't move the brush from
    // its place.
    ZKUVector3 const translation = transform.getTranslation();
    transform.setTranslation(ZKUVector3());
    transform.rotate(mTilt, 0.0f, 0.0f);
    transform.setTranslation(translation);
}
