/*
 * Keeps subscription changes in arrival order and replays them on a bucket. A new request removes
 * the listener's older one and joins the end: add A, add B, remove A leaves add B, remove A.
 */
#include "core/message/ZKUMessageListenerChangeQueue.h"

#include "core/message/ZKUListener.h"
#include "core/message/ZKUListenerBucket.h"

#include <algorithm>

void ZKUMessageListenerChangeQueue::addListenerChangeRequest(ChangeType changeType, ZKUListener* listener)
{
    dropListenerChangeRequest(listener);
    mRequests.push_back({changeType, listener});
}

void ZKUMessageListenerChangeQueue::dropListenerChangeRequest(ZKUListener const* listener)
{
    auto const pending =
        std::find_if(mRequests.begin(), mRequests.end(),
                     [listener](auto const& request) { return request.listener == listener; });
    if (pending != mRequests.end())
    {
        mRequests.erase(pending);
    }
}

void ZKUMessageListenerChangeQueue::applyChanges(ZKUListenerBucket& bucket)
{
    for (ZKUMessageListenerChangeRequest const& request : mRequests)
    {
        request.listener->removePendingChange(&bucket);
        if (request.changeType == kAdd)
        {
            bucket.add(request.listener);
        }
        else
        {
            bucket.remove(request.listener);
        }
    }
    // The bucket's add and remove must not queue further requests during the loop, as that would
    // alter the vector being walked.
    mRequests.clear();
}
