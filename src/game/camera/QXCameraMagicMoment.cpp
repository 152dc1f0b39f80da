/*
 * Passes bus messages on to the camera's controller and hands it the stage camera's view twice: as
 * the default state at the start and as the backward transition state at the finish. initStart
 * also stores the entity and the stage camera, which getStageViewCameraName needs later. Without a
 * controller the messages are dropped and the views are not handed over.
 */
#include "game/camera/QXCameraMagicMoment.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKString.h"
#include "entity/IZKCameraController.h"
#include "game/camera/QXCameraTransitionEssentials.h"

QXCameraMagicMoment::QXCameraMagicMoment(IZKCameraDescriptionBase const& description, IZKUMessageHandler& bus)
    : ZKCameraBase(description), ZKUListener(bus)
{
    bus.subscribeToMessage(ZKAMsg::SwitchToStageViewCamera, this);
    bus.subscribeToMessage(ZKUMsg::CameraRequest, this);
}

// Undoes both subscriptions of the constructor, so the bus must still exist when the camera is
// destroyed.
QXCameraMagicMoment::~QXCameraMagicMoment()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::SwitchToStageViewCamera, this);
    getMessageHandler().unsubscribeToMessage(ZKUMsg::CameraRequest, this);
}

void QXCameraMagicMoment::processMessage(ZKUMessage const& message)
{
    if (IZKCameraController* const controller = getController())
    {
        controller->processMessage(message);
    }
}

bool QXCameraMagicMoment::initStart(ZKEntityHandle const& entity, ZKCameraBase& stageCamera)
{
    // Without its animal the moment would hold a still view that nothing ends: the stage view stays.
    if (!entity.isValid())
    {
        // Nothing has been stored or handed over yet, so a refusal leaves the camera as it was.
        return false;
    }
    if (IZKCameraController* const controller = getController())
    {
        QXCameraTransitionEssentials view;
        view.initCameraData(&stageCamera);
        // The view is a local of this block, so the controller must take what it needs during the
        // call.
        controller->setDefaultState(&view);
    }
    mEntity = entity;
    // Kept as a plain pointer without ownership: the stage camera must live for as long as its
    // name may be asked for.
    mpStageCamera = &stageCamera;
    return true;
}

void QXCameraMagicMoment::initFinish(ZKCameraBase const& stageCamera)
{
    if (IZKCameraController* const controller = getController())
    {
        QXCameraTransitionEssentials view;
        // The stage view is read afresh here, so the way back uses its placement of now and not
        // the one from the start.
        view.initCameraData(&stageCamera);
        controller->setBackwardTransitionState(&view);
    }
}

ZKString QXCameraMagicMoment::getStageViewCameraName() const
{
    // Before a successful initStart there is no stage camera, and a default string is returned.
    return mpStageCamera != nullptr ? mpStageCamera->getName().getStr() : ZKString();
}
