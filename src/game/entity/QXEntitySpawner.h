#pragma once
#include "core/message/ZKUListener.h"

class IZKEntity;
class IZKEntityMgr;

// The setting's remover of spawned entities: "RemoveSpawnedEntity" with an entity's GUID (sent by
// the tools that clear things away, by thrown attachments, by bodies that leave the world) has the
// setting's entity manager destroy that entity. A GUID no entity has does nothing.
class QXEntitySpawner : public ZKUListener
{
public:
    QXEntitySpawner(IZKUMessageHandler& bus, IZKEntityMgr& entities);
    ~QXEntitySpawner() override;
    QXEntitySpawner(QXEntitySpawner const&) = delete;
    QXEntitySpawner& operator=(QXEntitySpawner const&) = delete;

    // Destroys the entity through the entity manager; nothing for null.
    void removeEntity(IZKEntity* entity);
    void processMessage(ZKUMessage const& message) override;

private:
    IZKEntityMgr& mEntities;
};
