/*
 * Switches the responder's supply of collision messages on and off. The constructor picks one of
 * two modes, and processMessage then either forwards a collision to the responder or lets a bool
 * message change the subscription. mSubscribed mirrors the handler's state, so changes to the
 * collision subscription must go through the two methods that keep it.
 */
#include "entity/controller/ZKCollisionResponderController.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"

ZKCollisionResponderController::ZKCollisionResponderController(
    IZKUMessageHandler& handler, IZKUTimekeeper const& timekeeper, unsigned int id, ZKEntityHandle& entity,
    ZKURefCountedPtr<IZKPropertyMapOperator>& responses, float impactThreshold, float minimumBlockingTime,
    unsigned int subscriptionSettingMessage, ZKURefCountedPtr<ZKSelectPropertyCopier> ours,
    ZKURefCountedPtr<ZKSelectPropertyCopier> theirs)
    : ZKController(handler, id), mResponder(entity, responses, timekeeper, impactThreshold,
                                            minimumBlockingTime, std::move(ours), std::move(theirs)),
      mSubscriptionSettingMessage(subscriptionSettingMessage)
{
    if (mSubscriptionSettingMessage == 0)
    {
        subscribeToCollisionMsg();
        handler.subscribeToTargetedMessage(entity.getGUID(), ZKAMsg::EntityBeingHeld, &getListener());
    }
    else
    {
        // In this mode collisions are not heard until a setting message with the value true
        // arrives.
        handler.subscribeToTargetedMessage(entity.getGUID(), mSubscriptionSettingMessage, &getListener());
    }
}

void ZKCollisionResponderController::subscribeToCollisionMsg()
{
    // Bool messages may repeat the same state; the flag keeps the listener from being registered
    // twice, and the removal below from running without a registration.
    if (!mSubscribed)
    {
        getListener().getMessageHandler().subscribeToMessage(ZKUMsg::CollisionDetected, &getListener());
        mSubscribed = true;
    }
}

void ZKCollisionResponderController::unsubscribeToCollisionMsg()
{
    if (mSubscribed)
    {
        getListener().getMessageHandler().unsubscribeToMessage(ZKUMsg::CollisionDetected, &getListener());
        mSubscribed = false;
    }
}

void ZKCollisionResponderController::handleSubscriptionSettingMessage(ZKUMessage const& message,
                                                                      bool listenOn)
{
    auto const* flag = dynamic_cast<ZKUBoolMessage const*>(&message);
    // A message that is not a bool message stops the listening whatever listenOn is.
    if (flag != nullptr && flag->getValue() == listenOn)
    {
        subscribeToCollisionMsg();
    }
    else
    {
        unsubscribeToCollisionMsg();
    }
}

void ZKCollisionResponderController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUMsg::CollisionDetected)
    {
        if (auto const* collision = dynamic_cast<ZKUMsgCollision const*>(&message))
        {
            mResponder.handleCollisionResponse(*collision);
        }
    }
    else if (type == ZKAMsg::EntityBeingHeld)
    {
        // With listenOn false, a held value of true stops the collisions and false brings them
        // back.
        handleSubscriptionSettingMessage(message, false);
    }
    else if (type == mSubscriptionSettingMessage)
    {
        handleSubscriptionSettingMessage(message, true);
    }
}
