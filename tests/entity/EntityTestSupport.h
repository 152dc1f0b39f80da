#pragma once
// Shared pieces of the entity tests: the bus with the engine's message types registered, and
// entities built as the game's entity factory builds them.
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "entity/EntityFakes.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <string>
#include <vector>

class EntityTest : public MessageTest
{
protected:
    EntityTest()
    {
        ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
    }

    // A description holding the GUID and name; further properties are added by the caller.
    ZKURefCountedPtr<IZKPropertyMap> description(unsigned int guid, char const* name = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        if (name != nullptr)
        {
            map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        }
        return map;
    }

    // An entity over the description with the three components the factory always adds.
    ZKURefCountedPtr<ZKEntity> build(ZKURefCountedPtr<IZKPropertyMap> const& map)
    {
        ZKURefCountedPtr<ZKEntity> entity(new (kAllocBucketGeneral) ZKEntity(map));
        map->setProperty(kPhysicsComponentToken,
                         ZKURefCountedPtr<IZKPhysicsComponent>(new FakePhysicsComponent),
                         kAllocBucketGeneral);
        map->setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(),
                         kAllocBucketGeneral);
        map->setProperty(kAnimationComponentToken, ZKURefCountedPtr<IZKAnimationComponent>(),
                         kAllocBucketGeneral);
        return entity;
    }
    ZKURefCountedPtr<ZKEntity> build(unsigned int guid, char const* name = nullptr)
    {
        return build(description(guid, name));
    }

    static FakePhysicsComponent& physicsOf(IZKPropertyMap const& map)
    {
        return static_cast<FakePhysicsComponent&>(
            *map.getPropertyConst<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken));
    }

    // An entity built from a description and added to the manager's world.
    IZKEntity& spawn(unsigned int guid, char const* name = nullptr)
    {
        ZKURefCountedPtr<ZKEntity> const entity = build(guid, name);
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
        return *entity;
    }

    ZKUMessageManager mBus;
    TestEntityMgr mManager{mBus};
};

// Records the life-cycle messages of entities, and whether each entity could still be read.
class LifeCycleLog : public ZKUListener
{
public:
    explicit LifeCycleLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        for (unsigned int type :
             {ZKAMsg::EntityAddedToWorld, ZKAMsg::EntityRemovedFromWorld, ZKAMsg::EntityPutInGraveyard,
              ZKAMsg::RemoveEntityFromView, ZKUMsg::UnregisterEntityArchetype, ZKAMsg::EntityDeleting})
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override
    {
        std::string line = ZKUMessageTypeManager::getMessageTypeManager()
                               ->findNameById(message.getTypeId())
                               .getStr()
                               .c_str();
        if (auto const* handle = dynamic_cast<ZKUEntityHandleMessage const*>(&message))
        {
            IZKEntity const* const entity = handle->getEntity().getConst();
            line += " " + std::to_string(handle->getEntity().getGUID());
            line += entity != nullptr ? std::string(" ") + entity->getName().getStr().c_str() : " gone";
        }
        lines.push_back(line);
    }

    std::vector<std::string> lines;
};
