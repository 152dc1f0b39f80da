/*
 * Keeps a listener's own record of the buckets that hold it or have a change queued for it.
 * Buckets update these lists as they add, remove or defer, and the destructor uses them to
 * withdraw the listener everywhere.
 */
#include "core/message/ZKUListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUListenerBucket.h"

#include <algorithm>

// By now the derived part is gone and processMessage can no longer be called, so no bucket may
// keep this pointer.
ZKUListener::~ZKUListener()
{
    // Queued changes go first; otherwise a bucket would apply them to a dead listener once its
    // dispatch ends.
    for (ZKUListenerBucket* bucket : mPendingChanges)
    {
        bucket->dropChangeRequest(this);
    }
    // Works on a copy, because removeSubscribedMessage erases from mSubscriptions during the loop.
    auto const subscriptions = mSubscriptions;
    for (SubscribedMessage const& record : subscriptions)
    {
        ZKUListenerBucket* const bucket = record.bucket;
        // The last listener of a bucket leaves through the bus, which then deletes the bucket; a
        // dispatching bucket must live on, so the slot is emptied directly instead.
        if (bucket->getCount() == 1 && !bucket->isDispatching())
        {
            if (bucket->isTargeted())
            {
                mHandler.unsubscribeToTargetedMessage(bucket->getTarget(), record.typeId, this);
            }
            else
            {
                mHandler.unsubscribeToMessage(record.typeId, this);
            }
        }
        else
        {
            removeSubscribedMessage(record.typeId, bucket);
        }
    }
}

void ZKUListener::addSubscribedMessage(unsigned int typeId, ZKUListenerBucket* bucket)
{
    mSubscriptions.push_back({typeId, bucket});
}

void ZKUListener::removeSubscribedMessage(unsigned int typeId, ZKUListenerBucket* bucket)
{
    auto const record =
        std::find_if(mSubscriptions.begin(), mSubscriptions.end(),
                     [&](SubscribedMessage const& r) { return r.typeId == typeId && r.bucket == bucket; });
    // The record decides whether there is a slot to empty, so a listener that is not in the bucket
    // leaves it untouched.
    if (record != mSubscriptions.end())
    {
        bucket->discard(bucket->find(this), false);
        mSubscriptions.erase(record);
    }
}

void ZKUListener::addPendingChange(ZKUListenerBucket* bucket)
{
    // Lists a bucket once however many changes it queues, so the destructor calls it only once.
    if (std::find(mPendingChanges.begin(), mPendingChanges.end(), bucket) == mPendingChanges.end())
    {
        mPendingChanges.push_back(bucket);
    }
}

// Does nothing if the bucket is not listed.
void ZKUListener::removePendingChange(ZKUListenerBucket* bucket)
{
    auto const pending = std::find(mPendingChanges.begin(), mPendingChanges.end(), bucket);
    if (pending != mPendingChanges.end())
    {
        mPendingChanges.erase(pending);
    }
}
