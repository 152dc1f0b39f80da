/*
 * Sends its prepared message to mTarget alone, or nothing without a message.
 */
#include "logic/rules/ZKSendTargetedMessageAction.h"

#include "core/message/IZKUMessageHandler.h"

void ZKSendTargetedMessageAction::execute()
{
    if (mMessage)
    {
        mBus.dispatchTargetedMessage(mTarget, *mMessage);
    }
}
