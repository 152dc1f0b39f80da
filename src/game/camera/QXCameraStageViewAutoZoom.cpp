/*
 * Blends the camera's position, direction and field of view, together with the rotation's pitch
 * and yaw, from a captured start to a given target. A reset has to come first: it records both
 * ends and restarts the clock, and each update then writes one blended view until the elapsed time
 * reaches the duration.
 */
#include "game/camera/QXCameraStageViewAutoZoom.h"

#include "entity/IZKCameraController.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/QXCameraStageViewRotation.h"

QXCameraStageViewAutoZoom::QXCameraStageViewAutoZoom(ZKCameraBase& camera, QXCameraStageViewRotation& rotation)
    : mCamera(camera), mRotation(rotation)
{
}

void QXCameraStageViewAutoZoom::reset(ZKUVector3 const& position, ZKUVector3 const& direction, float fieldOfView,
                                      float pitch, float yaw, float duration)
{
    mElapsed = 0.0f;
    mDuration = duration;
    mStart.initCameraData(&mCamera);
    mTargetPosition = position;
    mTargetDirection = direction;
    mTargetFOV = fieldOfView;
    mStartPitch = mRotation.getPitch();
    mStartYaw = mRotation.getYaw();
    mTargetPitch = pitch;
    mTargetYaw = yaw;
    mActive = true;
}

bool QXCameraStageViewAutoZoom::update(float dt)
{
    mElapsed += dt;
    // Testing this before the division lets a duration of 0 land here, and writing the targets
    // themselves leaves no rounding error in the final view.
    if (mElapsed >= mDuration)
    {
        QXCameraTransitionEssentials::putOnCamera(mCamera, mTargetPosition, mTargetDirection, mTargetFOV);
        mRotation.setPitch(mTargetPitch);
        mRotation.setYaw(mTargetYaw);
        mActive = false;
        return true;
    }
    float const x = mElapsed / mDuration;
    // At x = 0.25 this gives 0.0625 * 2.5 = 0.15625, a slow start.
    float const s = x * x * (3.0f - 2.0f * x);
    QXCameraTransitionEssentials::putOnCamera(
        mCamera, mStart.getCameraPosition() * (1.0f - s) + mTargetPosition * s,
        IZKCameraController::interpolateCameraDirection(mStart.getCameraViewDir(), mTargetDirection, s),
        (1.0f - s) * mStart.getFOVY() + s * mTargetFOV);
    mRotation.setPitch((1.0f - s) * mStartPitch + s * mTargetPitch);
    mRotation.setYaw((1.0f - s) * mStartYaw + s * mTargetYaw);
    return true;
}
