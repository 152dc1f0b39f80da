/*
 * Turns three kinds of kit proxy callback into collision messages. Each callback works out the
 * other object, its velocity and the contact, then calls send, which resolves both sides to
 * entities and drops the contact if either is missing. One message object then goes to the message
 * handler, to the other entity's physics component and, with its parties swapped, to the proxy's
 * own.
 */
#include "physics/havok/ZKHavokProxyListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpCharacterProxy.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShapePhantom.h"

#include <utility>

ZKHavokProxyListener::ZKHavokProxyListener(ZKEntityHandle const& owner, IZKUMessageHandler& handler,
                                           IZKEntityMgr const& entities)
    : mOwner(owner), mHandler(handler), mEntities(entities)
{
}

void ZKHavokProxyListener::contactPointAddedCallback(hkpCharacterProxy const* proxy, hkpRootCdPoint const& point)
{
    hkpWorldObject const* const other =
        point.m_rootCollidableB != nullptr ? point.m_rootCollidableB->getOwner() : nullptr;
    // The cast gives null both for a missing object and for one that is not a rigid body, such as
    // a phantom; the velocity is then a default vector.
    auto const* const body = dynamic_cast<hkpRigidBody const*>(other);
    send(*proxy, other, body != nullptr ? body->getLinearVelocity() : hkVector4{}, point.m_contact.getPosition(),
         point.m_contact.getNormal());
}

void ZKHavokProxyListener::objectInteractionCallback(hkpCharacterProxy* proxy,
                                                     hkpCharacterObjectInteractionEvent const& event,
                                                     hkpCharacterObjectInteractionResult&)
{
    // The kit's result argument is left alone, so the listener reports the interaction without
    // changing its outcome.
    send(*proxy, event.m_body, event.m_body != nullptr ? event.m_body->getLinearVelocity() : hkVector4{},
         event.m_position, event.m_normal);
}

void ZKHavokProxyListener::characterInteractionCallback(hkpCharacterProxy* proxy, hkpCharacterProxy* other,
                                                        hkContactPoint const& point)
{
    // A proxy is not passed on as a world object itself; its shape phantom is, and send reads the
    // owner property from there. The velocity still comes from the proxy.
    send(*proxy, other != nullptr ? other->getShapePhantom() : nullptr,
         other != nullptr ? other->getLinearVelocity() : hkVector4{}, point.getPosition(), point.getNormal());
}

void ZKHavokProxyListener::send(hkpCharacterProxy const& proxy, hkpWorldObject const* other,
                                hkVector4 const& otherVelocity, hkVector4 const& position,
                                hkVector4 const& normal) const
{
    // GUID 0 stands for no owner, whether the object is null or lacks the property, and is not
    // looked up.
    unsigned int const otherGUID = other != nullptr ? ZKHavokUtil::ownerGUID(*other) : 0;
    IZKEntity* const self = mEntities.getEntityByGUID(mOwner.getGUID());
    IZKEntity* const them = otherGUID != 0 ? mEntities.getEntityByGUID(otherGUID) : nullptr;
    if (self == nullptr || them == nullptr)
    {
        return;
    }
    ZKUMsgCollision message(ZKUMsg::CollisionDetected);
    message.getFirstParty().mEntity = ZKEntityHandle(self, &mEntities);
    message.getFirstParty().mLinearVelocity = ZKHavokUtil::toEngine(proxy.getLinearVelocity());
    message.getSecondParty().mEntity = ZKEntityHandle(them, &mEntities);
    message.getSecondParty().mLinearVelocity = ZKHavokUtil::toEngine(otherVelocity);
    message.setContact(ZKHavokUtil::toEngine(position), ZKHavokUtil::toEngine(normal), 0.0f, false);
    message.setFlags(ZKUMsgCollision::kProxyMessageFlag);
    mHandler.dispatchMessage(message);
    // Each party's own handlers see the contact with their entity as the second party.
    if (IZKPhysicsComponent* const theirs = IZKPhysicsComponent::of(*them))
    {
        theirs->handleCollision(message);
    }
    // The swap moves entity and velocity together, so each velocity stays with its own entity. The
    // normal must turn round with the roles: (0, 1, 0) goes out as (0, -1, 0) at the same
    // position.
    std::swap(message.getFirstParty(), message.getSecondParty());
    message.setContact(ZKHavokUtil::toEngine(position), -ZKHavokUtil::toEngine(normal), 0.0f, false);
    if (IZKPhysicsComponent* const mine = IZKPhysicsComponent::of(*self))
    {
        mine->handleCollision(message);
    }
}
