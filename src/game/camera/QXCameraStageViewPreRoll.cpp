/*
 * Plays a one-time blend from a named camera's view to the view the stage camera had at
 * construction. The first reset looks up the start camera, and update then advances the flight
 * until it lands and notifies the panel. Since update does not check whether the flight is over,
 * isValid must be checked before each call, or a finished flight would land and notify again.
 */
#include "game/camera/QXCameraStageViewPreRoll.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKString.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXBackdropCameraManager.h"
#include "game/camera/QXCameraProperties.h"
#include "game/camera/QXCameraStageViewPanelMessage.h"
#include "property/value/IZKPropertyMap.h"

QXCameraStageViewPreRoll::QXCameraStageViewPreRoll(ZKCameraBase& camera, QXBackdropCameraManager& cameras,
                                                   IZKPropertyMap const& map, IZKUMessageHandler& bus)
    : mBus(bus), mCamera(camera), mCameras(cameras)
{
    mEnd.initCameraData(&camera);
    if (GetProperty(map, kPreRollCameraToken, mCameraName))
    {
        GetProperty(map, kPreRollTimeToken, mDuration);
        mActive = true;
    }
}

void QXCameraStageViewPreRoll::reset()
{
    mJustLanded = false;
    // The start view is captured once, so a later reset does not restart the flight. If the named
    // camera is not found, the flight is cancelled, and the second isValid test then puts the home
    // view on the camera.
    if (isValid() && !mStartCaptured)
    {
        ZKCameraBase const* const start = mCameras.findCamera(mCameraName.getStr());
        mStartCaptured = start != nullptr;
        mActive = mStartCaptured;
        mStart.initCameraData(start);
    }
    if (!isValid())
    {
        mEnd.putOnCamera(mCamera);
    }
}

bool QXCameraStageViewPreRoll::update(float dt)
{
    mElapsed += dt;
    ++mFrames;
    // Landing uses the stored end view itself, free of rounding from the blend, and returning here
    // also keeps a zero duration out of the division below.
    if (mElapsed >= mDuration)
    {
        mEnd.putOnCamera(mCamera);
        mJustLanded = true;
        dispatchAllowInventoryMessage();
        return true;
    }
    float const x = mElapsed / mDuration;
    // Halfway in time, e is 0.5 * 1.5 = 0.75, so a field of view going from 1.0 to 0.6 has already
    // reached 0.7.
    float const e = x * (2.0f - x);
    ZKUVector3 direction = mStart.getCameraViewDir() * (1.0f - e) + mEnd.getCameraViewDir() * e;
    direction.safeNormalize();
    QXCameraTransitionEssentials::putOnCamera(mCamera,
                                              mStart.getCameraPosition() * (1.0f - e) + mEnd.getCameraPosition() * e,
                                              direction, (1.0f - e) * mStart.getFOVY() + e * mEnd.getFOVY());
    return true;
}

void QXCameraStageViewPreRoll::dispatchAllowInventoryMessage() const
{
    QXCameraStageViewPanelMessage::send(mBus, "AllowInventoryUsageAfterPreRoll", nullptr);
}
