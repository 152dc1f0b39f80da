/*
 * Turns the physics step's water collisions into a property on the entities and a list of handles.
 * The order of messages matters: the pre-step message clears the old marks, then the collisions
 * that follow mark entities anew. The list records whose property must be reset, so marking
 * updates both and clearing goes through the list.
 */
#include "game/entity/QXEntitiesInWaterManager.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"

#include <algorithm>

QXEntitiesInWaterManager::QXEntitiesInWaterManager(IZKUMessageHandler& handler, IZKEntityMgr const& entities)
    : ZKUListener(handler), mEntities(entities)
{
    handler.subscribeToMessage(ZKUMsg::EntityCollidesWithWaterVolume, this);
    handler.subscribeToMessage(ZKUMsg::StaticEntityCollidesWithWaterVolume, this);
    handler.subscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
    handler.subscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
}

QXEntitiesInWaterManager::~QXEntitiesInWaterManager()
{
    IZKUMessageHandler& handler = getMessageHandler();
    handler.unsubscribeToMessage(ZKUMsg::EntityCollidesWithWaterVolume, this);
    handler.unsubscribeToMessage(ZKUMsg::StaticEntityCollidesWithWaterVolume, this);
    handler.unsubscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
    handler.unsubscribeToMessage(ZKUMsg::PrePhysicsSimStep, this);
}

void QXEntitiesInWaterManager::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUMsg::PrePhysicsSimStep)
    {
        clearMarks();
    }
    else if (type == ZKAMsg::EntityRemovedFromWorld)
    {
        onRemovedFromWorld(message);
    }
    else if (auto const* const collision = dynamic_cast<ZKUGUIDMessage const*>(&message))
    {
        // Both collision messages come here, and the type tells the static case apart. A message
        // that carries no GUID is ignored.
        onCollision(collision->getGUID(), type == ZKUMsg::StaticEntityCollidesWithWaterVolume);
    }
}

void QXEntitiesInWaterManager::onCollision(unsigned int guid, bool isStatic)
{
    IZKEntity* const entity = mEntities.getEntityByGUID(guid);
    if (entity == nullptr)
    {
        return;
    }
    if (isStatic)
    {
        bool const notAnimal = false;
        ZKURefCountedPtr<IZKPropertyVector> const tags = entity->getPropertyVector(kBuildingTagsToken, nullptr);
        // A static entity needs the animal flag or at least one building tag; an absent flag reads
        // as false, an absent tag list as empty.
        if (!entity->getBool(kAnimalFlagToken, notAnimal) && (!tags || tags->size() == 0))
        {
            return;
        }
    }
    mark(*entity);
}

void QXEntitiesInWaterManager::mark(IZKEntity& entity)
{
    unsigned int const guid = entity.getId();
    // Keeps one handle per entity. If GUID 7 is reported twice in a step, the first report adds a
    // handle and sets the property, and the second returns here.
    if (std::ranges::any_of(mInWater, [guid](ZKEntityHandle const& each) { return each.getGUID() == guid; }))
    {
        return;
    }
    mInWater.emplace_back(&entity, &mEntities);
    entity.setProperty(kInWaterToken, true, kAllocBucketFlag);
}

void QXEntitiesInWaterManager::onRemovedFromWorld(ZKUMessage const& message)
{
    auto const* const removed = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    if (removed == nullptr)
    {
        return;
    }
    unsigned int const guid = removed->getEntity().getGUID();
    // Found by GUID, so the entity itself need not be resolved. mark lets a GUID in once, so one
    // erase is enough.
    auto const found =
        std::ranges::find_if(mInWater, [guid](ZKEntityHandle const& each) { return each.getGUID() == guid; });
    if (found != mInWater.end())
    {
        mInWater.erase(found);
    }
}

void QXEntitiesInWaterManager::clearMarks()
{
    for (ZKEntityHandle& handle : mInWater)
    {
        // A handle that gives no entity is passed over, and the clear below drops it with the
        // rest.
        if (IZKEntity* const entity = handle.operator->())
        {
            entity->setProperty(kInWaterToken, false, kAllocBucketFlag);
        }
    }
    mInWater.clear();
}
