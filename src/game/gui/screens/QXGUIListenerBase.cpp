/*
 * Subscribes and drops the collected ids as one set, guarded by the active flag; an id added while
 * active is not subscribed until the next activation.
 */
#include "game/gui/screens/QXGUIListenerBase.h"

#include "core/message/IZKUMessageHandler.h"

void QXGUIListenerBase::handleActivate()
{
    if (mActive)
    {
        return;
    }
    for (unsigned int const id : mMessageIDs)
    {
        getMessageHandler().subscribeToMessage(id, this);
    }
    mActive = true;
}

void QXGUIListenerBase::handleDeactivate()
{
    if (!mActive)
    {
        return;
    }
    for (unsigned int const id : mMessageIDs)
    {
        getMessageHandler().unsubscribeToMessage(id, this);
    }
    mActive = false;
}
