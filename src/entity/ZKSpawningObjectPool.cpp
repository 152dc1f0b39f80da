/*
 * Turns each accepted spawn into one heap-allocated record, owned by the pool, that lists the
 * GUIDs of the entities made. The limit counts these records, not entities. A record leaves by
 * explicit removal or when removal messages have emptied it. The entity manager is fetched from
 * the current setting for each operation. Explicit removal unhooks a record before destroying its
 * entities, because the resulting messages can come back into the pool, and callbacks run after
 * the list has changed.
 */
#include "entity/ZKSpawningObjectPool.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/string/ZKIdentifier.h"
#include "entity/IZKCountChangeCallback.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/IZKSpawnedObjectOperator.h"
#include "entity/ZKEntityVectorGroup.h"
#include "entity/ZKReplacementTransformCalculator.h"
#include "entity/ZKSpawnedObject.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

#include <algorithm>
#include <utility>

ZKSpawningObjectPool::ZKSpawningObjectPool(IZKUMessageHandler& handler, IZKSettingManager const& settings,
                                           IZKUTimekeeper const& time, unsigned long maxSpawns)
    : ZKUListener(handler), mSettings(settings), mTime(time), mMaxSpawns(maxSpawns)
{
    // Leaving the world, not deletion, is the event that frees a place.
    handler.subscribeToMessage(ZKAMsg::EntityRemovedFromWorld, this);
}

ZKSpawningObjectPool::~ZKSpawningObjectPool()
{
    for (ZKSpawnedObject* object : mSpawned)
    {
        delete object;
    }
}

IZKEntity* ZKSpawningObjectPool::spawnObject(ZKURefCountedPtr<IZKPropertyMap>& description,
                                             ZKUTransform const* transform)
{
    IZKEntityMgr* const entities = entityManager();
    // With a limit of 2 and 2 records held, a third request ends here, before the description is
    // touched.
    if (mSpawned.size() >= mMaxSpawns || entities == nullptr || !description)
    {
        return nullptr;
    }
    if (transform != nullptr)
    {
        // Written into the caller's description itself, not into a copy.
        description->setProperty(kTransformToken, *transform, kAllocBucketLoading);
    }
    return create(*entities, description,
                  [&](ZKEntityVectorGroup& group)
                  {
                      mSpawned.push_back(new (kAllocBucketLoading)
                                             ZKSpawnedObject(group, mTime.getTimeSinceStartup()));
                      // One free place fewer: with a limit of 5 and 2 records held before,
                      // callbacks get 2 remaining and a change of -1.
                      dispatchCountChangeCallbacks(-1);
                  });
}

void ZKSpawningObjectPool::removeEntities()
{
    IZKEntityMgr* const entities = entityManager();
    // Taken out first: removals reported at once find nothing of them.
    Spawned const removed = std::exchange(mSpawned, Spawned());
    // The room the pool had, never the limit itself: a pool without one has no bound to reserve.
    mSpawned.reserve(std::min<unsigned long>(mMaxSpawns, removed.capacity()));
    for (ZKSpawnedObject* object : removed)
    {
        // Without a manager the entities cannot be reached, but their records are still deleted
        // and counted in the report.
        if (entities != nullptr)
        {
            object->removeEntities(*entities);
        }
        delete object;
    }
    if (!removed.empty())
    {
        // Emptying a pool with a limit of 10 that held 4 records reports 10 remaining and a change
        // of 4. An already empty pool reports nothing.
        dispatchCountChangeCallbacks(static_cast<int>(removed.size()));
    }
}

void ZKSpawningObjectPool::removeSpawnedObject(ZKSpawnedObjectHandle const& handle)
{
    auto const found =
        std::find_if(mSpawned.begin(), mSpawned.end(), [&](ZKSpawnedObject* o) { return *o == handle; });
    if (found == mSpawned.end())
    {
        return;
    }
    ZKSpawnedObject* const object = *found;
    // Taken out before its entities die, so that removals reported at once do not find it, delete
    // it a second time or report it twice.
    mSpawned.erase(found);
    if (IZKEntityMgr* const entities = entityManager())
    {
        object->removeEntities(*entities);
    }
    delete object;
    dispatchCountChangeCallbacks(1);
}

bool ZKSpawningObjectPool::replaceEntity(unsigned int guid, IZKPropertyVector const& replacements)
{
    auto const found =
        std::find_if(mSpawned.begin(), mSpawned.end(), [&](ZKSpawnedObject* o) { return o->contains(guid); });
    IZKEntityMgr* const entities = entityManager();
    if (found == mSpawned.end() || entities == nullptr)
    {
        return false;
    }
    ZKSpawnedObject* const object = *found;
    IZKEntity* const old = entities->getEntityByGUID(guid);
    if (old == nullptr)
    {
        // The pool knows the GUID but its entity is gone, so there is no transform to place
        // replacements by. The answer is still true.
        return true;
    }
    object->reserveForMore(replacements.size());
    // Copied once, so each replacement is placed relative to the same start and not to the one
    // before it.
    ZKUTransform const from = old->getPropertyConst<ZKUTransform>(kTransformToken, ZKUTransform::identity());
    for (PropertyTypeValuePair const& element : replacements)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map(*element.value);
        if (!map)
        {
            continue;
        }
        ZKUTransform placed;
        ZKReplacementTransformCalculator().calculateReplacementTransform(map, from, placed);
        map->setProperty(kTransformToken, placed, kAllocBucketLoading);
        // The new GUIDs join the existing record, so the number of free places stays the same and
        // no callback is due.
        create(*entities, map, [&](ZKEntityVectorGroup& group) { object->addObjects(group); });
    }
    // The old entity goes last. Its removal message erases its GUID, and with the replacements
    // already listed the record does not become empty and lose its place.
    entities->destroyEntity(old);
    return true;
}

void ZKSpawningObjectPool::operateOnSpawnedObjects(IZKSpawnedObjectOperator& op)
{
    // Indexed, with the size read again each time, because an operator that changes the list would
    // invalidate iterators.
    for (unsigned long i = 0; i < mSpawned.size(); ++i)
    {
        op.operate(mSpawned[i]->getHandle());
    }
}

void ZKSpawningObjectPool::applyOperatorToSpawnedObject(ZKSpawnedObjectHandle const& handle,
                                                        IZKPropertyMapOperator& op)
{
    auto const found =
        std::find_if(mSpawned.begin(), mSpawned.end(), [&](ZKSpawnedObject* o) { return *o == handle; });
    IZKEntityMgr* const entities = entityManager();
    if (found != mSpawned.end() && entities != nullptr)
    {
        (*found)->operate(op, *entities);
    }
}

void ZKSpawningObjectPool::setMaxSpawns(unsigned long maxSpawns)
{
    mMaxSpawns = maxSpawns;
    // Reserving less than the present capacity does nothing, so a lower limit leaves the storage
    // and the records as they are.
    mSpawned.reserve(maxSpawns);
}

void ZKSpawningObjectPool::processMessage(ZKUMessage const& message)
{
    unsigned int const guid = static_cast<ZKUEntityHandleMessage const&>(message).getEntity().getGUID();
    for (auto it = mSpawned.begin(); it != mSpawned.end(); ++it)
    {
        // The erase must succeed before emptiness counts. A record left empty by a failed creation
        // is therefore not dropped when an unrelated entity leaves.
        if ((*it)->eraseObject(guid) && (*it)->isEmpty())
        {
            delete *it;
            mSpawned.erase(it);
            dispatchCountChangeCallbacks(1);
            // The erase has invalidated the iterator and a callback may have changed the list, so
            // the loop cannot go on.
            return;
        }
    }
}

IZKEntityMgr* ZKSpawningObjectPool::entityManager() const
{
    IZKSetting* const setting = mSettings.getSetting();
    return setting != nullptr ? setting->getEntityManager() : nullptr;
}

template <class Use>
IZKEntity* ZKSpawningObjectPool::create(IZKEntityMgr& entities, ZKURefCountedPtr<IZKPropertyMap> description,
                                        Use use)
{
    ZKEntityVectorGroup group(getMessageHandler());
    ZKEntityHandle handle =
        entities.createEntityAddToGroup(std::move(description), ZKIdentifier::sInvalidIdentifier, group, 0);
    // The group is a local of this call, so use must take what it needs from it now.
    use(group);
    return handle.operator->();
}

void ZKSpawningObjectPool::dispatchCountChangeCallbacks(int change)
{
    // The limit can lie below the count after it was lowered, and the unsigned subtraction would
    // wrap. A limit of 3 with 5 records held gives 0.
    unsigned long const remaining = mMaxSpawns > mSpawned.size() ? mMaxSpawns - mSpawned.size() : 0;
    // The size is read on each pass, so a callback added by another during the round is called
    // too.
    for (unsigned long i = 0; i < mCallbacks.size(); ++i)
    {
        mCallbacks[i]->onCountChange(remaining, change);
    }
}
