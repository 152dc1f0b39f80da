#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListenerBucket.h"
#include "core/message/ZKUListenerBucketCache.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMessageTracer.h"
#include "property/value/ZKUMapImpl.h"

#include <vector>

class TALMutex;

// The bus: one listener bucket per type, and per target and type, found by binary search (a type
// dispatched lately is found in a small cache first). The queue is the only state shared between
// threads; its lock is held by enqueueMessage and for the whole of update, and lets the holding
// thread in again, so a listener may enqueue from update (its message goes out at the next
// update).
class ZKUMessageManager : public IZKUMessageHandler
{
public:
    ZKUMessageManager();
    // Deletes the buckets, then the messages still queued. Every listener must be gone before.
    ~ZKUMessageManager() override;
    ZKUMessageManager(ZKUMessageManager const&) = delete;
    ZKUMessageManager& operator=(ZKUMessageManager const&) = delete;

    void update() override;
    // Inline, so that a caller holding the bus itself reaches the listeners without a call of its own.
    void dispatchMessage(ZKUMessage const& message) override;
    // Null is ignored.
    void enqueueMessage(ZKUMessage const* message) override;
    void subscribeToMessage(unsigned int typeId, ZKUListener* listener) override;
    // An emptied bucket is deleted unless it is dispatching.
    void unsubscribeToMessage(unsigned int typeId, ZKUListener* listener) override;
    void subscribeToTargetedMessage(unsigned int target, unsigned int typeId, ZKUListener* listener) override;
    // An emptied bucket is deleted unless it is dispatching; so is the target's emptied table.
    void unsubscribeToTargetedMessage(unsigned int target, unsigned int typeId,
                                      ZKUListener* listener) override;
    void dispatchTargetedMessage(unsigned int target, ZKUMessage const& message) override;

private:
    using ListenerTable = ZKUMapImpl<unsigned int, ZKUListenerBucket*, kAllocBucketListeners>;
    using TargetedTable = ZKUMapImpl<unsigned int, ListenerTable*, kAllocBucketListeners>;
    using Queue = std::vector<ZKUMessage const*, ZKAllocator<ZKUMessage const*, kAllocBucketGeneral>>;

    static void subscribe(ListenerTable& table, unsigned int typeId, ZKUListener* listener, bool targeted,
                          unsigned int target);
    static void unsubscribe(ListenerTable& table, unsigned int typeId, ZKUListener* listener);
    static void dispatch(ListenerTable const& table, ZKUMessage const& message);
    static void deleteBuckets(ListenerTable& table);
    // Finds the bucket of a type missing from the cache, and caches it. Out of line, so that a
    // cached dispatch saves no registers.
    [[gnu::noinline]] void dispatchUncached(ZKUMessage const& message);

    ListenerTable mListeners;
    ZKUListenerBucketCache mRecentBuckets;
    TargetedTable mTargetedListeners;
    Queue mQueue;
    // The storage of the last frame's queue, kept so that a steady frame allocates nothing.
    Queue mSpareQueue;
    TALMutex* mpQueueLock;
};

inline void ZKUMessageManager::dispatchMessage(ZKUMessage const& message)
{
    ZKUMessageTracer::trace(message);
    if (ZKUListenerBucket* const bucket = mRecentBuckets.find(message.getTypeId()))
    {
        bucket->dispatchMessage(message);
        return;
    }
    dispatchUncached(message);
}
