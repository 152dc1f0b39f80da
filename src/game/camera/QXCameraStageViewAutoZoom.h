#pragma once
#include "core/math/ZKUVector3.h"
#include "game/camera/QXCameraTransitionEssentials.h"

class QXCameraStageViewRotation;
class ZKCameraBase;

// Carries the stage-view camera smoothly, over a set time, from where it stands to a target view
// (position, direction, field of view and the rotation's angles), along the smooth step.
class QXCameraStageViewAutoZoom
{
public:
    QXCameraStageViewAutoZoom(ZKCameraBase& camera, QXCameraStageViewRotation& rotation);

    void reset(ZKUVector3 const& position, ZKUVector3 const& direction, float fieldOfView, float pitch, float yaw,
               float duration);
    void clear() { mActive = false; }
    // Until the update that lands: a move of no time still lands on its first update.
    bool isValid() const { return mActive; }
    bool inProgress() const { return isValid(); }
    // One frame of the move; a duration of 0 lands on the target at once. Always true.
    bool update(float dt);

private:
    ZKCameraBase& mCamera;
    QXCameraStageViewRotation& mRotation;
    bool mActive = false;
    QXCameraTransitionEssentials mStart;
    ZKUVector3 mTargetPosition;
    ZKUVector3 mTargetDirection;
    float mTargetFOV = 0.0f;
    float mDuration = 1.0f;
    float mElapsed = 0.0f;
    float mStartPitch = 0.0f;
    float mTargetPitch = 0.0f;
    float mStartYaw = 0.0f;
    float mTargetYaw = 0.0f;
};
