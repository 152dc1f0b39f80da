/*
 * Routes messages to listener buckets, either at once or through a queue that update empties.
 * Untargeted dispatch tries the cache of recent buckets before the sorted table, while targeted
 * dispatch searches the target's own table and does not use the cache. A bucket is made by the
 * first subscription to its type and deleted by an unsubscription that leaves it empty and idle.
 * Cached pointers are not owned, so a type must leave the cache before its bucket is deleted.
 */
#include "core/message/ZKUMessageManager.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMessageTracer.h"
#include "core/platform/TALMutex.h"

#include "console/OS.h"

#include <utility>

namespace
{
// The console's mutex waits as long as it takes, whatever the time-out.
constexpr unsigned long kQueueLockTimeout = 10;

// Tables and buckets cannot be reported missing by the bus's operations, so running out of memory
// for them stops the program, as it does inside a container.
template <class T, class... Args> T* create(Args&&... args)
{
    T* const object = new (kAllocBucketListeners) T(std::forward<Args>(args)...);
    if (object == nullptr)
    {
        OSFatal("Out of memory for the message bus.");
    }
    return object;
}
} // namespace

ZKUMessageManager::ZKUMessageManager() : mpQueueLock(TALMutex::createMutex())
{
    if (mpQueueLock == nullptr)
    {
        OSFatal("Out of memory for the message bus.");
    }
}

ZKUMessageManager::~ZKUMessageManager()
{
    for (auto const& entry : mTargetedListeners)
    {
        deleteBuckets(*entry.value);
        delete entry.value;
    }
    mTargetedListeners.clear();
    deleteBuckets(mListeners);
    // Messages still waiting are deleted without being dispatched.
    for (ZKUMessage const* message : mQueue)
    {
        delete message;
    }
    mQueue.clear();
    delete mpQueueLock;
}

void ZKUMessageManager::update()
{
    if (!mpQueueLock->acquire(kQueueLockTimeout))
    {
        return;
    }
    Queue batch;
    // The swap separates this update's messages from new ones. With A and B queued and A's
    // listener enqueuing C, the loop sees A and B, and C waits in mQueue for the next update.
    // Without it, that push could reallocate the vector being walked.
    batch.swap(mQueue);
    mQueue.swap(mSpareQueue);
    for (ZKUMessage const* message : batch)
    {
        dispatchMessage(*message);
    }
    for (ZKUMessage const* message : batch)
    {
        delete message;
    }
    batch.clear();
    // clear keeps the capacity, so the emptied storage can become mQueue's at the next update.
    mSpareQueue.swap(batch);
    mpQueueLock->release();
}

void ZKUMessageManager::enqueueMessage(ZKUMessage const* message)
{
    if (message == nullptr)
    {
        return;
    }
    if (!mpQueueLock->acquire(kQueueLockTimeout))
    {
        // The bus owns the message from the moment of the call, even when it cannot be queued, so
        // the caller must not use or delete it afterwards.
        delete message;
        return;
    }
    mQueue.push_back(message);
    mpQueueLock->release();
}

void ZKUMessageManager::subscribeToMessage(unsigned int typeId, ZKUListener* listener)
{
    subscribe(mListeners, typeId, listener, false, 0);
}

void ZKUMessageManager::unsubscribeToMessage(unsigned int typeId, ZKUListener* listener)
{
    // The bucket may be deleted; a live one is found again at its next dispatch.
    mRecentBuckets.forget(typeId);
    unsubscribe(mListeners, typeId, listener);
}

void ZKUMessageManager::subscribeToTargetedMessage(unsigned int target, unsigned int typeId,
                                                   ZKUListener* listener)
{
    auto entry = mTargetedListeners.find(target);
    if (entry == mTargetedListeners.end())
    {
        mTargetedListeners.insert(target, create<ListenerTable>(), true);
        entry = mTargetedListeners.find(target);
    }
    subscribe(*entry->value, typeId, listener, true, target);
}

void ZKUMessageManager::unsubscribeToTargetedMessage(unsigned int target, unsigned int typeId,
                                                     ZKUListener* listener)
{
    auto const entry = mTargetedListeners.find(target);
    if (entry == mTargetedListeners.end())
    {
        return;
    }
    unsubscribe(*entry->value, typeId, listener);
    // A bucket emptied in the middle of its own dispatch stays in the table, which then is not
    // empty and stays too. Both can go at a later unsubscription.
    if (entry->value->empty())
    {
        delete entry->value;
        mTargetedListeners.erase(entry);
    }
}

void ZKUMessageManager::dispatchTargetedMessage(unsigned int target, ZKUMessage const& message)
{
    // Traced whether or not anything listens to the target.
    ZKUMessageTracer::trace(message);
    auto const entry = mTargetedListeners.find(target);
    if (entry != mTargetedListeners.end())
    {
        dispatch(*entry->value, message);
    }
}

void ZKUMessageManager::subscribe(ListenerTable& table, unsigned int typeId, ZKUListener* listener,
                                  bool targeted, unsigned int target)
{
    auto entry = table.find(typeId);
    if (entry == table.end())
    {
        // The cache needs no update for a new bucket: it is filled only from buckets found in the
        // table, and a type is forgotten before its bucket is deleted.
        table.insert(typeId, create<ZKUListenerBucket>(typeId, targeted, target), true);
        entry = table.find(typeId);
    }
    entry->value->add(listener);
}

void ZKUMessageManager::unsubscribe(ListenerTable& table, unsigned int typeId, ZKUListener* listener)
{
    auto const entry = table.find(typeId);
    if (entry == table.end())
    {
        return;
    }
    ZKUListenerBucket* const bucket = entry->value;
    bucket->remove(listener);
    // A dispatching bucket is still running further up the call stack, so it must survive even
    // with no listeners. It stays in the table, where a later subscribe reuses it or a later
    // unsubscribe deletes it.
    if (bucket->getCount() == 0 && !bucket->isDispatching())
    {
        delete bucket;
        table.erase(entry);
    }
}

void ZKUMessageManager::dispatch(ListenerTable const& table, ZKUMessage const& message)
{
    auto const entry = table.find(message.getTypeId());
    if (entry != table.end())
    {
        entry->value->dispatchMessage(message);
    }
}

void ZKUMessageManager::dispatchUncached(ZKUMessage const& message)
{
    auto const entry = mListeners.find(message.getTypeId());
    if (entry != mListeners.end())
    {
        // Remembered before the dispatch, because listeners may subscribe or unsubscribe and so
        // change mListeners, after which entry may no longer be valid. A type with no bucket is
        // not cached, so each dispatch of it searches the table again.
        mRecentBuckets.remember(message.getTypeId(), entry->value);
        entry->value->dispatchMessage(message);
    }
}

void ZKUMessageManager::deleteBuckets(ListenerTable& table)
{
    for (auto const& entry : table)
    {
        delete entry.value;
    }
    table.clear();
}
