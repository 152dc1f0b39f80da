/*
 * Each update reads the pointer's movement since the last frame twice, once for the speed and once
 * for the motion and direction, and writes the results into the shared motion info.
 */
#include "game/tools/QXCursorMotionAnalyzer.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/platform/IIALInputState.h"
#include "game/camera/IZKRCameraMgr.h"
#include "input/ZKCursorMotionInfo.h"
#include "render/ZKRCamera.h"

#include <cmath>

void QXCursorMotionAnalyzer::update()
{
    calculateCursorSpeed();
    calculateCursorDirection();
}

void QXCursorMotionAnalyzer::calculateCursorSpeed()
{
    int dx = 0;
    int dy = 0;
    mState.getPointerDelta(dx, dy);
    float const dt = mTime.getFrameDeltaInSeconds();
    // The length stays squared, so twice the movement gives four times the speed: 3 by 4 pixels in
    // 0.02 s give 25 / 0.02 = 1250.
    mInfo.speed = std::fabs(dt) <= kMinimumFrameTime ? 0.0f : static_cast<float>(dx * dx + dy * dy) / dt;
}

// Screen y grows downwards; the camera's view turned back gives the world's axes.
void QXCursorMotionAnalyzer::calculateCursorDirection()
{
    int dx = 0;
    int dy = 0;
    mState.getPointerDelta(dx, dy);
    ZKUVector3 const screen(static_cast<float>(dx), static_cast<float>(-dy), 0.0f);
    ZKRCamera const* const camera = mpCameras != nullptr ? mpCameras->getCurrentCamera() : nullptr;
    if (camera != nullptr)
    {
        ZKUTransform cameraToWorld = camera->getView();
        cameraToWorld.invert();
        mInfo.motion = cameraToWorld.transformDirection(screen);
    }
    else
    {
        mInfo.motion = screen;
    }
    // The motion keeps its length; only this copy is normalized.
    mInfo.direction = mInfo.motion;
    mInfo.direction.safeNormalize();
}
