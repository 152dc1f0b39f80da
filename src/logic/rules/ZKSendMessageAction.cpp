/*
 * Sends the same message object at each execution.
 */
#include "logic/rules/ZKSendMessageAction.h"

#include "core/message/IZKUMessageHandler.h"

void ZKSendMessageAction::execute()
{
    if (mMessage)
    {
        mBus.dispatchMessage(*mMessage);
    }
}
