/*
 * Ties a spawning pool to a free total shared with other caps. The pool calls back on a count
 * change, and the cap then moves the total and dispatches a message it borrows. Spawning,
 * replacing and removing are passed on to the pool.
 */
#include "entity/ZKInstanceCap.h"

#include "core/message/IZKUMessageHandler.h"
#include "entity/ZKSpawningObjectPool.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>

ZKInstanceCap::ZKInstanceCap(ZKIdentifier const& id, int type, ZKSpawningObjectPool* pool,
                             IZKUMessageHandler& handler, ZKPropertyMapMessage& message, int& freeTotal)
    : mId(id), mPool(pool), mHandler(handler), mMessage(message), mFreeTotal(freeTotal), mType(type)
{
    // The pool is used at once and must not be null.
    mPool->addCountChangeCallback(this);
}

ZKInstanceCap::~ZKInstanceCap()
{
    // The members still exist while this body runs, so a count report made during the pool's
    // deletion would still find them.
    delete mPool;
}

void ZKInstanceCap::onCountChange(unsigned long remaining, int change)
{
    IZKPropertyMap& map = *mMessage.getVal();
    map.setProperty(kIdentifierToken, mId, kAllocBucketLoading);
    map.setProperty(kIntValueToken, static_cast<int>(remaining), kAllocBucketLoading);
    // The change counts free places, so a negative one uses them up. The stored total may stay
    // below zero: -2 plus 1 stores -1 and announces 0.
    mFreeTotal += change;
    // A total lowered below the current sum leaves no room, not four billion.
    map.setProperty(kTotalQuantityToken, static_cast<unsigned int>(std::max(mFreeTotal, 0)),
                    kAllocBucketLoading);
    mHandler.dispatchMessage(mMessage);
}

void ZKInstanceCap::setCap(int cap)
{
    // Clamped before the cast, since -3 as an unsigned long would be an enormous cap.
    mPool->setMaxSpawns(static_cast<unsigned long>(std::max(cap, 0)));
}

IZKEntity* ZKInstanceCap::trySpawnEntity(ZKURefCountedPtr<IZKPropertyMap>& description,
                                         ZKUTransform const* transform)
{
    return mPool->spawnObject(description, transform);
}

bool ZKInstanceCap::replaceEntity(unsigned int guid, IZKPropertyVector const& replacements)
{
    return mPool->replaceEntity(guid, replacements);
}

unsigned long ZKInstanceCap::getCurrentInstanceCount() const
{
    return mPool->getCurrentSpawnCount();
}

void ZKInstanceCap::removeEntities()
{
    mPool->removeEntities();
}

void ZKInstanceCap::removeSpawnedObject(ZKSpawnedObjectHandle const& handle)
{
    mPool->removeSpawnedObject(handle);
}

void ZKInstanceCap::acceptOperator(IZKSpawnedObjectOperator& op)
{
    mPool->operateOnSpawnedObjects(op);
}

void ZKInstanceCap::applyOperatorToSpawnedObject(ZKSpawnedObjectHandle const& handle,
                                                 IZKPropertyMapOperator& op)
{
    mPool->applyOperatorToSpawnedObject(handle, op);
}

bool ZKInstanceCap::isFull() const
{
    // At least, not equal, because a cap may be lowered under the current count. A cap of 0 is
    // full with nothing spawned: 0 >= 0.
    return mPool->getCurrentSpawnCount() >= mPool->getMaxSpawns();
}
