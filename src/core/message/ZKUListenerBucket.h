#pragma once
#include "core/message/ZKUListener.h"
#include "core/message/ZKUManagedPtrsPool.h"
#include "core/message/ZKUMessageListenerChangeQueue.h"

class ZKUMessage;

// Where the bus keeps its tables and buckets.
inline constexpr eAllocBucket kAllocBucketListeners = static_cast<eAllocBucket>(74);

// The listeners of one message type, or of one type for one target, in slots sorted by priority
// before a dispatch that follows an addition. While it dispatches, even re-entrantly, the slot
// array keeps its order and size: additions and removals wait in the change queue until the
// outermost dispatch ends; only a destroyed listener's slot is emptied at once.
class ZKUListenerBucket : public ZKUManagedPtrsPool<ZKUListener, kAllocBucketListeners>
{
public:
    ZKUListenerBucket(unsigned int typeId, bool targeted, unsigned int target)
        : ZKUManagedPtrsPool(false), mTypeId(typeId), mTargeted(targeted), mTarget(target)
    {
    }

    // Deferred while dispatching.
    void add(ZKUListener* listener);
    // Deferred while dispatching; a listener not in the bucket is ignored.
    void remove(ZKUListener* listener);
    // Calls every listener in slot order.
    void dispatchMessage(ZKUMessage const& message);
    // Forgets a deferred change for a listener that is being destroyed.
    void dropChangeRequest(ZKUListener const* listener) { mChangeQueue.dropListenerChangeRequest(listener); }

    unsigned int getTypeId() const { return mTypeId; }
    bool isTargeted() const { return mTargeted; }
    unsigned int getTarget() const { return mTarget; }
    bool isDispatching() const { return mDispatchDepth != 0; }

private:
    // Out of line, so that the dispatch loop stays small.
    [[gnu::noinline]] void sortListeners();

    unsigned int mTypeId;
    ZKUMessageListenerChangeQueue mChangeQueue;
    bool mNeedsSort = false;
    // Dispatches of this bucket in progress, counting those started from inside a listener.
    unsigned int mDispatchDepth = 0;
    bool mTargeted;
    unsigned int mTarget;
};
