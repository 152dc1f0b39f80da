/*
 * Looks the target up afresh on each run, so one action can reach different entities as the
 * game-state variable changes.
 */
#include "logic/rules/ZKSendTargetedMessageFromGameStateAction.h"

#include "core/message/IZKUMessageHandler.h"
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "property/value/IZKPropertyMap.h"

void ZKSendTargetedMessageFromGameStateAction::execute()
{
    // Tested first, because the dispatch below dereferences the message.
    if (!mMessage)
    {
        return;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const variables = mSources.getData(mSource);
    unsigned int const target = variables ? variables->getUnsignedInt(mSourceKey, 0u) : 0u;
    mBus.dispatchTargetedMessage(target, *mMessage);
}
