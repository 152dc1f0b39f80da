#include "game/entity/QXEntitySpawner.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "entity/IZKEntityMgr.h"

QXEntitySpawner::QXEntitySpawner(IZKUMessageHandler& bus, IZKEntityMgr& entities)
    : ZKUListener(bus), mEntities(entities)
{
    bus.subscribeToMessage(ZKAMsg::RemoveSpawnedEntity, this);
}

QXEntitySpawner::~QXEntitySpawner()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::RemoveSpawnedEntity, this);
}

void QXEntitySpawner::removeEntity(IZKEntity* entity)
{
    if (entity != nullptr)
    {
        mEntities.destroyEntity(entity);
    }
}

void QXEntitySpawner::processMessage(ZKUMessage const& message)
{
    if (auto const* const removal = dynamic_cast<ZKUGUIDMessage const*>(&message))
    {
        removeEntity(mEntities.getEntityByGUID(removal->getGUID()));
    }
}
