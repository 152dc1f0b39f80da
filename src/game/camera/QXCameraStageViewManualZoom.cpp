/*
 * Turns stored zoom input into a field of view that changes exponentially with time. The zoom
 * method records only the latest input, and adjustZoom applies it to the camera for the frame's dt
 * and then clears it. Without the description's zoom map, zoom drops its input, so adjustZoom
 * finds nothing to apply.
 */
#include "game/camera/QXCameraStageViewManualZoom.h"

#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraProperties.h"
#include "game/camera/QXCameraTransitionEssentials.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

QXCameraStageViewManualZoom::QXCameraStageViewManualZoom(ZKCameraBase& camera, IZKPropertyMap const& map)
    : mCamera(camera), mMinFOV(5.0f * std::numbers::pi_v<float> / 180.0f), mMaxFOV(camera.getFOVY())
{
    ZKURefCountedConstPtr<IZKPropertyMap> const zoom = map.getPropertyMapConst(kManualZoomToken, nullptr);
    if (!zoom)
    {
        return;
    }
    mEnabled = true;
    GetAngleProperty(*zoom, kZoomAtMaximumDistanceToken, mMinFOV);
    GetProperty(*zoom, kZoomInRateToken, mZoomInRate);
    GetProperty(*zoom, kZoomOutRateToken, mZoomOutRate);
}

void QXCameraStageViewManualZoom::zoom(float input)
{
    if (mEnabled)
    {
        mPendingInput = input;
        mZooming = true;
    }
}

bool QXCameraStageViewManualZoom::adjustZoom(float dt)
{
    mZooming = false;
    if (dt <= 0.0f || mPendingInput == 0.0f)
    {
        return false;
    }
    float const rate = mPendingInput >= 0.0f ? mZoomInRate : mZoomOutRate;
    float const current = mCamera.getFOVY();
    // The input is negated in the exponent, so positive input narrows the view: a rate of 2 with
    // input 1 halves it in one second, and a rate of 4 with input -1 doubles it in half a second.
    float const fieldOfView = std::max(std::min(current * std::pow(rate, -mPendingInput * dt), mMaxFOV), mMinFOV);
    if (fieldOfView == current)
    {
        return false;
    }
    // Zooming out goes on by itself until the camera's own view is back.
    mZooming = mPendingInput < 0.0f;
    QXCameraTransitionEssentials::setFOVY(mCamera, fieldOfView);
    mPendingInput = 0.0f;
    return true;
}
