/*
 * Keeps a list of handles to entities in the world that pass a filter, so that callers can index
 * them without searching the world. The list is driven by the added and removed messages, which
 * the cache receives from construction to destruction. Entities added before it was built are
 * therefore not in it.
 */
#include "entity/ZKEntityTypeCache.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityOperator.h"

#include <algorithm>

ZKNullEntityTypeCache ZKEntityTypeCache::Null;

ZKEntityTypeCache::ZKEntityTypeCache(IZKUMessageHandler& handler, IZKEntityOperator* filter,
                                     unsigned long reserveCount)
    : ZKUListener(handler), mpFilter(filter), mReserveCount(reserveCount)
{
    // Reserving up front avoids moving the handles until the list outgrows this count.
    if (mReserveCount > 0)
    {
        mHandles.reserve(mReserveCount);
    }
    handler.subscribeToMessage(ZKAMsg::EntityAddedToWorld, this);
    handler.subscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

ZKEntityTypeCache::~ZKEntityTypeCache()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityAddedToWorld, this);
    getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
    // The filter is owned by the cache and deleted after unsubscribing, since addToCache needs it
    // for each added entity.
    delete mpFilter;
}

void ZKEntityTypeCache::processMessage(ZKUMessage const& message)
{
    auto const* entity = dynamic_cast<ZKUEntityHandleMessage const*>(&message);
    if (entity == nullptr)
    {
        return;
    }
    if (message.getTypeId() == ZKAMsg::EntityAddedToWorld)
    {
        addToCache(entity->getEntity());
    }
    else if (message.getTypeId() == ZKAMsg::EntityRemovedFromWorld)
    {
        removeFromCache(entity->getEntity());
    }
}

ZKEntityHandle ZKEntityTypeCache::operator[](unsigned long index)
{
    // An index past the end gives the null handle. The handle is returned by value, so changing it
    // does not change the list.
    return index < mHandles.size() ? mHandles[index] : ZKEntityHandle::Null;
}

ZKEntityHandle ZKEntityTypeCache::operator[](unsigned long index) const
{
    return index < mHandles.size() ? mHandles[index] : ZKEntityHandle::Null;
}

void ZKEntityTypeCache::addToCache(ZKEntityHandle handle)
{
    IZKEntity* const entity = handle.operator->();
    // The filter is asked once, on arrival; later changes to the entity do not add or remove it.
    // Without a filter nothing is cached.
    if (entity != nullptr && mpFilter != nullptr && mpFilter->operateOnEnt(*entity))
    {
        mHandles.push_back(handle);
    }
}

void ZKEntityTypeCache::removeFromCache(ZKEntityHandle handle)
{
    // Matched by GUID without asking the filter, so an entity that would no longer pass is still
    // removed.
    auto const found = std::find_if(mHandles.begin(), mHandles.end(),
                                    [&](ZKEntityHandle const& h) { return h.getGUID() == handle.getGUID(); });
    if (found != mHandles.end())
    {
        // Erasing moves the later handles down by one: after A goes from A, B, C, index 0 gives B.
        // A loop by index must allow for that if entities can leave during it.
        mHandles.erase(found);
    }
}
