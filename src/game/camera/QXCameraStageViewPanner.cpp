#include "game/camera/QXCameraStageViewPanner.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/platform/IIALInputState.h"
#include "entity/render/ZKCameraBase.h"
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

IQXCameraStageViewController* QXCameraStageViewPanner::findController(IZKRCameraMgr const& cameras)
{
    constexpr int kStageView = 3;
    auto* const camera = dynamic_cast<ZKCameraBase*>(cameras.getCurrentCamera());
    if (camera == nullptr || camera->getCameraType() != kStageView)
    {
        return nullptr;
    }
    return dynamic_cast<IQXCameraStageViewController*>(camera->getController());
}

void QXCameraStageViewPanner::activate()
{
    mpController = findController(mCameras);
    mMaskTracking = mpController != nullptr && mpController->usesBitmapRotationMask();
    if (mMaskTracking)
    {
        sendMaskTracking("StartRotationMaskTracking");
    }
}

void QXCameraStageViewPanner::deactivate()
{
    if (mpController != nullptr && mpController == QXCameraStageViewPanner::findController(mCameras))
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
    deactivate();
    activate();
}

void QXCameraStageViewPanner::update()
{
    // A camera that is no longer current may be gone with its setting: its controller is dropped.
    if (mpController != QXCameraStageViewPanner::findController(mCameras))
    {
        mpController = nullptr;
    }
    if (mpController == nullptr)
    {
        return;
    }
    ZKUCoord2D point;
    mInput.getPointerPosition(point.x, point.y);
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
