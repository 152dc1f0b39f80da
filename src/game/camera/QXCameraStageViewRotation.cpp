/*
 * Keeps pitch and yaw as offsets from the view the camera has at construction, and rebuilds the
 * whole placement from them on each move, so rounding does not build up in the camera's vectors.
 * Pointer input goes through defineCursorPosition to the driver, whose rates adjustPosition
 * scales, integrates and clamps before viewFor gives the placement. The const queries use the same
 * limits but leave the stored angles alone, so whoever puts their result on the camera must also
 * store its angles with setPitch and setYaw.
 */
#include "game/camera/QXCameraStageViewRotation.h"

#include "core/math/ZKUTransform.h"
#include "core/string/ZKStringToken.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IQXEmbeddedCameraFinder.h"
#include "game/camera/QXCameraProperties.h"
#include "game/camera/QXCameraTransitionEssentials.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

QXCameraStageViewRotation::QXCameraStageViewRotation(ZKCameraBase& camera, IZKPropertyMap const& map,
                                                     IQXEmbeddedCameraFinder const& finder,
                                                     RALSetupInfo const& screen)
    : mCamera(camera), mMaxSpinVert(25.0f * std::numbers::pi_v<float> / 180.0f),
      mMaxSpinHor(50.0f * std::numbers::pi_v<float> / 180.0f), mHomeHalfFovY(0.5f * camera.getFOVY()),
      mHomeHalfFovX(0.5f * camera.computeFOVX(camera.getFOVY(), camera.getAspectRatio())), mDriver(map, screen)
{
    // The pivot has to be read before the constants, because the camera's offset is measured from
    // it, and the driver gets the spin limits only after the description may have replaced them.
    initProperties(map, finder);
    calculateRotationConstants(map);
    mDriver.setDriveParams(mMaxSpinHor, mMaxSpinVert, mSpinEaseInTime);
}

void QXCameraStageViewRotation::initProperties(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder)
{
    ZKStringToken pivotName;
    ZKUTransform pivot;
    if (GetProperty(map, kRotationPivotToken, pivotName) && finder.getHelperLocation(pivotName, pivot))
    {
        mPivot = pivot.getTranslation();
    }
    mSlowDownOnSideLimits = map.getBool(kSlowDownOnSideLimitsToken, mSlowDownOnSideLimits);
    GetAngleProperty(map, kMaxSpinVertToken, mMaxSpinVert);
    GetAngleProperty(map, kMaxSpinHorToken, mMaxSpinHor);
    GetProperty(map, kSpinEaseInTimeToken, mSpinEaseInTime);
    mUseBitmapRotationMask = map.getBool(kUseBitmapRotationMaskToken, mUseBitmapRotationMask);
}

void QXCameraStageViewRotation::calculateRotationConstants(IZKPropertyMap const& map)
{
    constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
    float up = 10.0f * kDegree;
    float down = 5.0f * kDegree;
    float left = 10.0f * kDegree;
    float right = 10.0f * kDegree;
    GetAngleProperty(map, kMarginUpToken, up);
    GetAngleProperty(map, kMarginDownToken, down);
    GetAngleProperty(map, kMarginLeftToken, left);
    GetAngleProperty(map, kMarginRightToken, right);
    // A screen wider than the reference shows more at the sides already.
    float const fovY = mCamera.getFOVY();
    // This keeps the outermost visible angle the same on any screen. With 70 degrees across
    // against 60 at the reference, 5 degrees come off each side margin: 35 + 5 reaches the same 40
    // as 30 + 10. A narrower screen makes the value negative and widens the margins.
    float const wider =
        0.5f * (mCamera.computeFOVX(fovY, mCamera.getAspectRatio()) - mCamera.computeFOVX(fovY, kReferenceAspect));
    left -= wider;
    right -= wider;
    // These limits bound the edges of the view, not its centre, and are measured from the home
    // direction; code that uses them must take off half the current field of view.
    mMinPitch = -mHomeHalfFovY - down;
    mMaxPitch = mHomeHalfFovY + up;
    mMaxYaw = mHomeHalfFovX + left;
    mMinYaw = -mHomeHalfFovX - right;
    mOffset = mCamera.getPosition() - mPivot;
    mHomeDirection = mCamera.getViewDir();
    mHomePitch = mHomeDirection.getPitch();
    mHomeYaw = mHomeDirection.getYaw();
    mPitchAxis = mHomeDirection.cross(ZKUVector3::kVectorAxisY);
    mPitchAxis.safeNormalize();
}

void QXCameraStageViewRotation::defineCursorPosition(ZKUCoord2D const& point, bool valid, bool tracking)
{
    mDriver.defineCursorPosition(point, valid, tracking);
    // With a bitmap mask, permission to turn comes through setCursorOverRotationMask instead, and
    // the raw indicator factor is left as it is.
    if (!mUseBitmapRotationMask)
    {
        mDriver.setRotationAllowed(mDriver.isAboveHardcodedRotationMask(point, valid));
        auto const [left, right] = mDriver.getRotationIndicatorFactor(point, valid);
        mRawIndicatorFactor = ZKUVector2(left, right);
    }
}

bool QXCameraStageViewRotation::adjustPosition(float dt, bool zoomedIn)
{
    float yawRate = 0.0f;
    float pitchRate = 0.0f;
    mDriver.adjustPosition(dt, yawRate, pitchRate);
    return adjustPosition(dt, yawRate, pitchRate, zoomedIn);
}

bool QXCameraStageViewRotation::adjustPosition(float dt, float yawRate, float pitchRate, bool zoomedIn)
{
    // Starting again from the raw factor each frame keeps the slow-down below from multiplying
    // into the previous frame's result.
    mIndicatorFactor = mRawIndicatorFactor;
    if (yawRate == 0.0f && pitchRate == 0.0f)
    {
        return false;
    }
    float const hv = 0.5f * mCamera.getFOVY();
    float const hh = 0.5f * mCamera.computeFOVX(mCamera.getFOVY(), mCamera.getAspectRatio());
    // A zoomed-in camera turns more slowly.
    float const zoom = hh / mHomeHalfFovX;
    yawRate *= zoom;
    pitchRate *= zoom;
    if (mSlowDownOnSideLimits)
    {
        float const factor = adjustSpinRateByProximityToLimits(mYaw, hh, yawRate);
        mIndicatorFactor = mIndicatorFactor * factor;
    }
    float const yaw = std::max(std::min(mYaw + dt * yawRate, mMaxYaw - hh), mMinYaw + hh);
    float pitch = std::max(std::min(mPitch + dt * pitchRate, mMaxPitch - hv), mMinPitch + hv);
    if (zoomedIn)
    {
        // Applied after the limits, so this floor wins over the upper pitch limit where the two
        // conflict.
        pitch = std::max(pitch, mMinZoomedInPitch);
    }
    // Clamping gives back the stored values exactly when the camera rests against its limits, so
    // pushing further counts as no movement.
    if (yaw == mYaw && pitch == mPitch)
    {
        return false;
    }
    mYaw = yaw;
    mPitch = pitch;
    View const view = viewFor(mPitch, mYaw);
    mCamera.setViewDir(view.direction, false);
    mCamera.setPosition(view.position);
    mCamera.syncView();
    return true;
}

float QXCameraStageViewRotation::adjustSpinRateByProximityToLimits(float yaw, float halfFovX, float& rate) const
{
    // The margin shrinks with the view. At the home view it is 0.16, so a left edge 0.04 short of
    // the limit gives a factor of 0.25 and turns a rate of -0.4 into -0.1. Turning away from a
    // limit is not slowed, and an edge already past it gives zero rather than a reversed rate.
    float const margin = kSlowDownMargin * halfFovX / mHomeHalfFovX;
    float factor = 1.0f;
    if (rate < 0.0f && yaw - halfFovX < mMinYaw + margin)
    {
        factor = (yaw - halfFovX - mMinYaw) / margin;
    }
    else if (rate > 0.0f && yaw + halfFovX > mMaxYaw - margin)
    {
        factor = (mMaxYaw - (yaw + halfFovX)) / margin;
    }
    factor = std::max(factor, 0.0f);
    rate *= factor;
    return factor;
}

void QXCameraStageViewRotation::resetPitchYaw()
{
    // Only the stored angles and the driver change here; the camera stays where it is until a
    // placement is put on it.
    mPitch = 0.0f;
    mYaw = 0.0f;
    mDriver.resetSideDrivers();
}

float QXCameraStageViewRotation::halfFovX(float halfFovY) const
{
    // Screen width scales the tangent, not the angle: a half height of 45 degrees at an aspect of
    // 2 gives about 63.4 degrees, not 90.
    return std::atan(std::tan(halfFovY) * mCamera.getAspectRatio());
}

void QXCameraStageViewRotation::clamp(float fieldOfView, float& pitch, float& yaw) const
{
    // A narrower view leaves its centre more room: with an upper pitch limit of 30 degrees, a
    // field of view of 40 lets the centre rise to 10, and one of 20 lets it rise to 20.
    float const hv = 0.5f * fieldOfView;
    float const hh = halfFovX(hv);
    // Upper bound first: where the range is empty the lower bound wins.
    pitch = std::max(std::min(pitch, mMaxPitch - hv), mMinPitch + hv);
    yaw = std::max(std::min(yaw, mMaxYaw - hh), mMinYaw + hh);
}

QXCameraStageViewRotation::View QXCameraStageViewRotation::calculatePosDirPitchYaw(
    float fieldOfView, ZKUVector3 const& direction) const
{
    constexpr float kPi = std::numbers::pi_v<float>;
    float pitch = direction.getPitch() - mHomePitch;
    float yaw = direction.getYaw() - mHomeYaw;
    // Takes the short way round: a direction at 170 degrees with home at -170 differs by 340,
    // which becomes -20. One correction is enough while both yaws lie within half a turn of zero.
    if (yaw < -kPi)
    {
        yaw += 2.0f * kPi;
    }
    else if (yaw > kPi)
    {
        yaw -= 2.0f * kPi;
    }
    clamp(fieldOfView, pitch, yaw);
    return viewFor(pitch, yaw);
}

QXCameraStageViewRotation::View QXCameraStageViewRotation::adjustPitchYaw(float fieldOfView, float pitchDelta,
                                                                          float yawDelta) const
{
    float pitch = mPitch + pitchDelta;
    float yaw = mYaw + yawDelta;
    clamp(fieldOfView, pitch, yaw);
    return viewFor(pitch, yaw);
}

QXCameraStageViewRotation::View QXCameraStageViewRotation::viewFor(float pitch, float yaw) const
{
    ZKUTransform yawing;
    yawing.set(yaw, ZKUVector3::kVectorAxisY);
    ZKUTransform pitching;
    pitching.set(pitch, mPitchAxis);
    View view;
    view.pitch = pitch;
    view.yaw = yaw;
    // The position follows yaw alone, so tilting does not move the camera, and its height and
    // distance from the pivot stay constant.
    view.position = yawing.transformDirection(mOffset) + mPivot;
    // Pitch must come before yaw, because the pitch axis is square to the home direction; tilting
    // an already yawed view about it would also roll the direction sideways.
    view.direction = yawing.transformDirection(pitching.transformDirection(mHomeDirection));
    return view;
}
