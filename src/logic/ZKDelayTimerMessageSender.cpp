#include "logic/ZKDelayTimerMessageSender.h"

#include "core/message/IZKUMessageHandler.h"

#include <utility>

ZKDelayTimerMessageSender::ZKDelayTimerMessageSender(IZKUMessageHandler& handler,
                                                     ZKURefCountedPtr<ZKUMessage> message)
    : mHandler(handler), mMessage(std::move(message))
{
}

void ZKDelayTimerMessageSender::handleDelayCallback(unsigned int)
{
    // Held here: a listener may take the sender off the timer, which deletes it, during dispatch.
    ZKURefCountedPtr<ZKUMessage> const message = mMessage;
    mHandler.dispatchMessage(*message);
}
