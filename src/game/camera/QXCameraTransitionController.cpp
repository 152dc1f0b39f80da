/*
 * Moves a camera between two stored placements over time and sends a message when the time is up.
 * activateController takes the target placement and arms, the start message sets it running, and
 * update then advances the clock and places the camera. Each step checks mState, so a start
 * message before arming is ignored.
 */
#include "game/camera/QXCameraTransitionController.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXBackdropCameraManager.h"
#include "game/camera/QXCameraProperties.h"
#include "game/camera/QXCameraTransitionEssentials.h"
#include "property/value/IZKPropertyMap.h"

QXCameraTransitionController::QXCameraTransitionController(ZKCameraBase& camera, IZKPropertyMap& map,
                                                           QXBackdropCameraManager& cameras,
                                                           IZKUTimekeeper const& timekeeper,
                                                           IZKUMessageHandler& bus, IZKErrorHandler& errors,
                                                           unsigned int id)
    : mCamera(camera), mTimekeeper(timekeeper), mBus(bus), mErrors(errors), mCameras(cameras),
      mEndMessage(ZKAMsg::GoToStoryState, map.getPropertyMap(kTransitionEndedMessageToken, nullptr)),
      mId(id)
{
    GetProperty(map, kTransitionCameraToken, mTargetName);
    GetProperty(map, kTransitionTimeToken, mTransitionTime);
    // The first flight starts from this placement, because activation takes mFrom again only after
    // a flight has run.
    mFrom.initCameraData(&camera);
}

void QXCameraTransitionController::activateController()
{
    ZKCameraBase const* const target = mCameras.findCamera(mTargetName.getStr());
    if (target == nullptr)
    {
        ZKString text;
        text.printf("Transition camera \"%s\": \"TransitionCamera\" \"%s\" is not a camera of its backdrop; "
                    "the transition stays unarmed.",
                    mCamera.getName().getStr().c_str(), mTargetName.getStr().c_str());
        mErrors.report(text.c_str());
        // Leaving kArmed here keeps a later start message from flying to an old target placement.
        mState = kCreated;
        return;
    }
    mTo.initCameraData(target);
    // A flight that ran, or was cut short, starts anew from where the camera stands.
    if (mState == kRunning || mState == kFinished)
    {
        mFrom.initCameraData(&mCamera);
        mElapsed = 0.0f;
    }
    mState = kArmed;
}

void QXCameraTransitionController::processMessage(ZKUMessage const& message)
{
    // A second start message during a flight does not restart it, since the state is no longer
    // kArmed.
    if (message.getTypeId() == ZKAMsg::StartCameraTransition && mState == kArmed)
    {
        mState = kRunning;
    }
}

void QXCameraTransitionController::update()
{
    if (mState != kRunning)
    {
        return;
    }
    mElapsed += mTimekeeper.getFrameDeltaInSeconds();
    // Frame deltas summed in floats fall a hair short of the time they add up to.
    if (mElapsed + kTimeTolerance >= mTransitionTime)
    {
        mElapsed = mTransitionTime;
        // Set before the dispatch, so a handler that activates this controller again during the
        // call finds kFinished, and the state it sets is not overwritten afterwards.
        mState = kFinished;
        mBus.dispatchMessage(mEndMessage);
        return;
    }
    // After 1 of 2 seconds t is 0.5 and place gets 0.25, so the camera has covered a quarter of
    // the way and is still speeding up.
    float const t = mElapsed / mTransitionTime;
    place(t * t);
}

void QXCameraTransitionController::place(float s)
{
    float const fieldOfView = (1.0f - s) * mFrom.getFOVY() + s * mTo.getFOVY();
    ZKUVector3 direction = mFrom.getCameraViewDir() * (1.0f - s) + mTo.getCameraViewDir() * s;
    // Mixing two unit vectors shortens them: halfway between perpendicular directions the length
    // is about 0.71.
    direction.safeNormalize();
    QXCameraTransitionEssentials::putOnCamera(
        mCamera, mFrom.getCameraPosition() * (1.0f - s) + mTo.getCameraPosition() * s, direction, fieldOfView);
}
