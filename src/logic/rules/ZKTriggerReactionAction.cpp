/*
 * Sends the reaction's name in a message built on the spot, addressed by the GUID the stored
 * handle gives at that moment.
 */
#include "logic/rules/ZKTriggerReactionAction.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUStringTokenMessage.h"

void ZKTriggerReactionAction::execute()
{
    mBus.dispatchTargetedMessage(mTarget.getGUID(), ZKUStringTokenMessage(ZKAMsg::TriggerReaction, mReaction));
}
