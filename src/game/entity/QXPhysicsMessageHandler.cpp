/*
 * Turns two kinds of property-map message into impulses on physics components. The constructor
 * subscribes, processMessage unpacks the map and picks a helper by message id, and each helper
 * reads all its values before touching the body, so an incomplete payload changes nothing. Both
 * helpers scale a direction by the same key but find the body and the direction differently.
 */
#include "game/entity/QXPhysicsMessageHandler.h"

#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

QXPhysicsMessageHandler::QXPhysicsMessageHandler(IZKUMessageHandler& handler) : ZKUListener(handler)
{
    handler.subscribeToMessage(QXMessageTypes::ApplyImpulse, this);
    handler.subscribeToMessage(QXMessageTypes::LaunchObject, this);
}

void QXPhysicsMessageHandler::processMessage(ZKUMessage const& message)
{
    // The cast gives null for a message of another class sent under these ids, and a map message
    // may still hold no map; both stop here.
    auto const* const mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    if (mapMessage == nullptr || !mapMessage->getVal())
    {
        return;
    }
    if (message.getTypeId() == QXMessageTypes::ApplyImpulse)
    {
        applyImpulse(*mapMessage->getVal());
    }
    else if (message.getTypeId() == QXMessageTypes::LaunchObject)
    {
        launchObject(*mapMessage->getVal());
    }
}

void QXPhysicsMessageHandler::applyImpulse(IZKPropertyMap const& payload)
{
    auto const* const handle = payload.getPropertyPointerConst<ZKEntityHandle>(kCollidedEntityToken);
    auto const* const scale = payload.getPropertyPointerConst<float>(kImpulseScaleToken);
    auto const* const normal = payload.getPropertyPointerConst<ZKUVector3>(kNormalToken);
    // Validity is tested before the handle is followed, and a null entity then skips the component
    // lookup.
    IZKEntity const* const entity = handle != nullptr && handle->isValid() ? handle->getConst() : nullptr;
    IZKPhysicsComponent* const physics = entity != nullptr ? IZKPhysicsComponent::of(*entity) : nullptr;
    if (physics != nullptr && scale != nullptr && normal != nullptr)
    {
        // The normal is used at its given length: (0, 1, 0) with scale 5 gives (0, 5, 0), and a
        // normal twice as long doubles that.
        physics->applyImpulse(*normal * *scale);
    }
}

void QXPhysicsMessageHandler::launchObject(IZKPropertyMap const& payload)
{
    // The component comes from the payload itself, with no entity handle in between.
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(payload);
    auto const* const scale = payload.getPropertyPointerConst<float>(kImpulseScaleToken);
    auto const* const launch = payload.getPropertyPointerConst<ZKUTransform>(kLaunchTransformToken);
    if (physics == nullptr || scale == nullptr || launch == nullptr)
    {
        return;
    }
    ZKUVector3 forward;
    launch->getAxisForward(forward);
    physics->applyImpulse(forward * *scale);
}
