/*
 * Ties a camera to its controller: the camera is subscribed to a fixed set of message types for as
 * long as it exists, passes what it receives straight to the controller, and lets the controller
 * replace the position it is seen from. Constructor and destructor both walk subscribedTypes(), so
 * what is subscribed is also unsubscribed.
 */
#include "game/camera/QXCameraStageView.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKCameraController.h"

QXCameraStageView::QXCameraStageView(IZKCameraDescriptionBase const& description, IZKUMessageHandler& bus)
    : ZKCameraBase(description), ZKUListener(bus)
{
    for (unsigned int type : subscribedTypes())
    {
        bus.subscribeToMessage(type, this);
    }
}

QXCameraStageView::~QXCameraStageView()
{
    for (unsigned int type : subscribedTypes())
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
}

// Subscribed in this order; the values are the registry's, known once it has run.
std::array<unsigned int, 9> QXCameraStageView::subscribedTypes()
{
    return {ZKAMsg::SwitchToMagicMomentCamera, ZKAMsg::StartAutoTracking,      ZKAMsg::StopAutoTracking,
            ZKAMsg::CameraButtonPressed,       ZKAMsg::CursorPositionUpdate,   ZKAMsg::CursorIsOverRotationMask,
            ZKUMsg::ObjectPickedUp,            ZKUMsg::ObjectPutDown,          ZKAMsg::ResetStageViewCamera};
}

// A zero vector stands for no apparent position, which also covers a camera without a controller.
// The value is kept in a member because a reference is returned.
ZKUVector3 const& QXCameraStageView::getApparentPosition() const
{
    IZKCameraController const* const controller = getController();
    mApparentPosition = controller != nullptr ? controller->getApparentCameraPosition() : ZKUVector3::kVectorOrigin;
    return mApparentPosition.isPreciselyZero() ? getPosition() : mApparentPosition;
}

void QXCameraStageView::processMessage(ZKUMessage const& message)
{
    if (IZKCameraController* const controller = getController())
    {
        controller->processMessage(message);
    }
}
