/*
 * Binds to the current stage-view controller on activation and passes it the pointer position and
 * validity on each update. The binding is a plain pointer that is not owned, so it is compared
 * with the current controller before it is used. Once update has dropped it, nothing is fed until
 * activate runs again, directly or through the reset message.
 */
#include "game/camera/QXCameraStageViewPanner.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/platform/IIALInputState.h"
#include "game/camera/IQXCameraStageViewController.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/camera/QXCameraStageViewPanelMessage.h"

QXCameraStageViewPanner::QXCameraStageViewPanner(IIALInputState const& input, IZKRCameraMgr const& cameras,
                                                 IZKUMessageHandler& bus)
    : ZKUListener(bus), mInput(input), mCameras(cameras)
{
    bus.subscribeToMessage(ZKAMsg::ResetCameraController, this);
}

QXCameraStageViewPanner::~QXCameraStageViewPanner()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::ResetCameraController, this);
}

void QXCameraStageViewPanner::activate()
{
    mpController = IQXCameraStageViewController::findCurrent(mCameras);
    mMaskTracking = mpController != nullptr && mpController->usesBitmapRotationMask();
    if (mMaskTracking)
    {
        sendMaskTracking("StartRotationMaskTracking");
    }
}

void QXCameraStageViewPanner::deactivate()
{
    // The held pointer is only compared here, not followed, until it proves to be the current
    // controller; a controller that is no longer current gets no calls.
    if (mpController != nullptr && mpController == IQXCameraStageViewController::findCurrent(mCameras))
    {
        if (mMaskTracking)
        {
            sendMaskTracking("StopRotationMaskTracking");
        }
        mpController->stopRotation();
    }
    mpController = nullptr;
}

void QXCameraStageViewPanner::reinitialize()
{
    // Deactivating first matters: it stops the old binding using the mask flag that activate then
    // overwrites.
    deactivate();
    activate();
}

void QXCameraStageViewPanner::update()
{
    // A camera that is no longer current may be gone with its setting: its controller is dropped.
    if (mpController != IQXCameraStageViewController::findCurrent(mCameras))
    {
        mpController = nullptr;
    }
    if (mpController == nullptr)
    {
        return;
    }
    ZKUCoord2D point;
    mInput.getPointerPosition(point.x, point.y);
    // Invalid positions are forwarded too, with the flag, so the controller learns that the
    // pointer is gone.
    mpController->defineCursorPosition(point, mInput.getPointerValid());
}

void QXCameraStageViewPanner::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::ResetCameraController)
    {
        reinitialize();
    }
}

void QXCameraStageViewPanner::sendMaskTracking(char const* action) const
{
    QXCameraStageViewPanelMessage::send(getMessageHandler(), action, nullptr);
}
