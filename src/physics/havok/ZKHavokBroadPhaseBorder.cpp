/*
 * Turns the world's notice that a body left its bounds into a message with the owner's GUID, sent
 * from within the callback; the body itself is not touched here, and one without the owner
 * property is passed over.
 */
#include "physics/havok/ZKHavokBroadPhaseBorder.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpEntity.h"

ZKHavokBroadPhaseBorder::ZKHavokBroadPhaseBorder(hkpWorld* world, IZKUMessageHandler& handler)
    : hkpBroadPhaseBorder(world), mHandler(handler)
{
}

void ZKHavokBroadPhaseBorder::maxPositionExceededCallback(hkpEntity* entity)
{
    if (entity == nullptr || !entity->hasProperty(kOwningEntityProperty))
    {
        return;
    }
    ZKUGUIDMessage const message(ZKAMsg::RemoveSpawnedEntity, ZKHavokUtil::ownerGUID(*entity));
    mHandler.dispatchMessage(message);
}
