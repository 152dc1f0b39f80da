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

bool ZKUListenerBucket::dispatchMessage(ZKUMessage const& message)
{
    if (mNeedsSort && !isDispatching())
    {
        sortSlots(ZKUListener::Compare());
        mNeedsSort = false;
    }
    ++mDispatchDepth;
    for (unsigned int index = 0; index < getNumSlots(); ++index)
    {
        if (ZKUListener* const listener = get(index))
        {
            listener->processMessage(message);
        }
    }
    if (--mDispatchDepth == 0)
    {
        mChangeQueue.applyChanges(*this);
    }
    return getCount() != 0;
}
