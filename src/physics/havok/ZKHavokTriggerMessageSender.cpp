/*
 * Fills one reused property map with the details of a trigger hit and dispatches it to a single
 * target. The map is made once in the constructor, so a send replaces values instead of building a
 * new map.
 */
#include "physics/havok/ZKHavokTriggerMessageSender.h"

#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKHavokTriggerMessageSender::ZKHavokTriggerMessageSender(IZKUMessageHandler& handler)
    : mHandler(handler), mMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketMap))
{
}

ZKHavokTriggerMessageSender::~ZKHavokTriggerMessageSender() = default;

void ZKHavokTriggerMessageSender::sendTriggerMessage(unsigned int target, ZKEntityHandle& entity,
                                                     ZKStringToken const& bodyName,
                                                     ZKUVector3 const& velocity)
{
    // A null entity is stored too, so that the previous trigger's entity does not stay in the map.
    IZKEntity* const entering = entity.operator->();
    mMap->setProperty(kEntityToken, entering, kAllocBucketValues);
    mMap->setProperty(kRigidBodyNameToken, bodyName, kAllocBucketValues);
    mMap->setProperty(kVelocityToken, velocity, kAllocBucketValues);
    // The message is built on the shared map, so all three values must be set before this point.
    ZKPropertyMapMessage const message(ZKUMsg::TriggerHit, mMap);
    mHandler.dispatchTargetedMessage(target, message);
}
