#include "core/message/ZKUListenerBucket.h"

void ZKUListenerBucket::add(ZKUListener* listener)
{
    if (isDispatching())
    {
        mChangeQueue.addListenerChangeRequest(ZKUMessageListenerChangeQueue::kAdd, listener);
        listener->addPendingChange(this);
        return;
    }
    save(listener);
    mNeedsSort = true;
    listener->addSubscribedMessage(mTypeId, this);
}

void ZKUListenerBucket::remove(ZKUListener* listener)
{
    if (isDispatching())
    {
        mChangeQueue.addListenerChangeRequest(ZKUMessageListenerChangeQueue::kRemove, listener);
        listener->addPendingChange(this);
        return;
    }
    listener->removeSubscribedMessage(mTypeId, this);
}

void ZKUListenerBucket::sortListeners()
{
    sortSlots(ZKUListener::Compare());
    mNeedsSort = false;
}
