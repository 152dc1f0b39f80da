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

void ZKUListenerBucket::dispatchMessage(ZKUMessage const& message)
{
    if (mNeedsSort && !isDispatching())
    {
        sortListeners();
    }
    ++mDispatchDepth;
    // Nothing is saved or sorted until the outermost dispatch ends, so the slots stay where they
    // are; a slot is read at its turn, as a destroyed listener empties its own.
    for (ZKUListener* const& slot : getSlots())
    {
        if (ZKUListener* const listener = slot)
        {
            listener->processMessage(message);
        }
    }
    if (--mDispatchDepth == 0 && !mChangeQueue.empty())
    {
        mChangeQueue.applyChanges(*this);
    }
}

void ZKUListenerBucket::sortListeners()
{
    sortSlots(ZKUListener::Compare());
    mNeedsSort = false;
}
