#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class ZKUListener;
class ZKUListenerBucket;

// Subscription changes that reach a bucket while it dispatches, held until the dispatch ends. At
// most one request per listener is pending: the newest wins.
class ZKUMessageListenerChangeQueue
{
public:
    enum ChangeType
    {
        kAdd = 0,
        kRemove = 1,
    };
    struct ZKUMessageListenerChangeRequest
    {
        ChangeType changeType;
        ZKUListener* listener;
    };

    // Replaces the request pending for the same listener, if any.
    void addListenerChangeRequest(ChangeType changeType, ZKUListener* listener);
    // Withdraws the request pending for listener, if any.
    void dropListenerChangeRequest(ZKUListener const* listener);
    // Performs the requests in order on bucket, then forgets them.
    void applyChanges(ZKUListenerBucket& bucket);
    bool empty() const { return mRequests.empty(); }

private:
    std::vector<ZKUMessageListenerChangeRequest,
                ZKAllocator<ZKUMessageListenerChangeRequest, kAllocBucketGeneral>>
        mRequests;
};
