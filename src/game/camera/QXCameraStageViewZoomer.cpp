/*
 * Turns button input into calls on the controller of the current stage-view camera. activate looks
 * that controller up, update polls the buttons and calls it, and deactivate lets it go; messages
 * keep the tracking flag up to date and can force a new binding. While mpController is null,
 * update does nothing.
 */
#include "game/camera/QXCameraStageViewZoomer.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/platform/IIALInputState.h"
#include "game/camera/IQXCameraStageViewController.h"
#include "render/device/RALSetupInfo.h"

#include <limits>

QXCameraStageViewZoomer::QXCameraStageViewZoomer(IIALInputState const& input, IZKRCameraMgr const& cameras,
                                                 RALSetupInfo const& screen, IZKUMessageHandler& bus)
    : ZKUListener(bus), mInput(input), mCameras(cameras), mScreen(screen)
{
    constexpr auto kRightMouse = static_cast<IALButton>(258);
    constexpr auto kTab = static_cast<IALButton>(9);
    mCommands.addCommandTrigger(kCommandZoom, kRightMouse);
    mCommands.addCommandTrigger(kCommandZoom, IALButton::Wii_B);
    mCommands.addCommandTrigger(kCommandAlternateCameras, kTab);
    mCommands.addCommandTrigger(kCommandAlternateCameras, IALButton::Wii_1);
    for (unsigned int type : {ZKAMsg::ResetCameraController, ZKAMsg::AutoTrackingStarted, ZKAMsg::AutoTrackingEnded})
    {
        bus.subscribeToMessage(type, this);
    }
}

QXCameraStageViewZoomer::~QXCameraStageViewZoomer()
{
    for (unsigned int type : {ZKAMsg::ResetCameraController, ZKAMsg::AutoTrackingStarted, ZKAMsg::AutoTrackingEnded})
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
}

void QXCameraStageViewZoomer::activate()
{
    // The tracking state is asked of the controller itself, because the flag may be out of date
    // from before this binding. Clearing mArmed makes a press seen under an earlier binding count
    // for nothing.
    mpController = IQXCameraStageViewController::findCurrent(mCameras);
    mTracking = mpController != nullptr && mpController->isTracking();
    mArmed = 0;
}

void QXCameraStageViewZoomer::deactivate()
{
    // Only the addresses are compared before the call, so a controller that is no longer current
    // is never dereferenced.
    if (mpController != nullptr && mpController == IQXCameraStageViewController::findCurrent(mCameras))
    {
        mpController->stopRotation();
    }
    mpController = nullptr;
    mTracking = false;
}

void QXCameraStageViewZoomer::reinitialize()
{
    deactivate();
    activate();
}

void QXCameraStageViewZoomer::update()
{
    // A camera that is no longer current may be gone with its setting: its controller is dropped.
    if (mpController != IQXCameraStageViewController::findCurrent(mCameras))
    {
        // The new current controller is not picked up here; zooming stays off until activate or
        // reinitialize runs.
        mpController = nullptr;
    }
    if (mpController == nullptr)
    {
        return;
    }
    // Checked before the release, so a press and a release reported in the same update still zoom.
    if (mCommands.inputStateContainsPressedTrigger(kCommandZoom, mInput))
    {
        mArmed = 1;
    }
    // However long the button was held, its release counts once after a press.
    bool const released =
        mCommands.inputStateContainsReleasedTrigger(kCommandZoom, mInput, std::numeric_limits<float>::max());
    if (released && mArmed == 1)
    {
        mArmed = 0;
        if (mTracking)
        {
            mpController->tempZoomOut();
            // Returning here, as after autoZoom, means a release of the alternate-camera button in
            // the same update is not looked at.
            return;
        }
        // The centre is only a default: a 1280 by 720 screen gives (640, 360), which a valid
        // pointer replaces.
        ZKUCoord2D point{static_cast<int>(mScreen.width / 2), static_cast<int>(mScreen.height / 2)};
        if (mInput.getPointerValid())
        {
            mInput.getPointerPosition(point.x, point.y);
        }
        mpController->autoZoom(point);
        return;
    }
    // Unlike the zoom, this needs no earlier press: the release alone is enough.
    if (mCommands.inputStateContainsReleasedTrigger(kCommandAlternateCameras, mInput,
                                                    std::numeric_limits<float>::max()) &&
        mpController->hasAlternateCameras())
    {
        mpController->triggerAlternateCamerasUI();
    }
}

void QXCameraStageViewZoomer::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::ResetCameraController)
    {
        // This also binds when nothing was bound before, since reinitialize ends in activate.
        reinitialize();
    }
    else if (type == ZKAMsg::AutoTrackingStarted)
    {
        mTracking = true;
    }
    else if (type == ZKAMsg::AutoTrackingEnded)
    {
        mTracking = false;
    }
}
