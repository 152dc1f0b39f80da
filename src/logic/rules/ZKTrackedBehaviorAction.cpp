/*
 * Wraps the payload in its message once, at construction, so each execute() dispatches the same
 * stored message to the bus and builds nothing new.
 */
#include "logic/rules/ZKTrackedBehaviorAction.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"

ZKTrackedBehaviorAction::ZKTrackedBehaviorAction(ZKURefCountedPtr<IZKPropertyMap> payload,
                                                 IZKUMessageHandler& bus)
    : mMessage(ZKAMsg::TrackedBehavior, std::move(payload)), mBus(bus)
{
}

void ZKTrackedBehaviorAction::execute()
{
    mBus.dispatchMessage(mMessage);
}
