/*
 * Dispatches the same prepared request whenever the awaited message has arrived and the blocking
 * time is over.
 */
#include "game/entity/QXBuildItemMessageResponseController.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"

QXBuildItemMessageResponseController::QXBuildItemMessageResponseController(
    IZKUMessageHandler& bus, unsigned int id, std::unique_ptr<ZKMessageReceivedComparison> received,
    std::unique_ptr<ZKTimedUpdate> blocking, ZKURefCountedPtr<IZKPropertyMap> request)
    : ZKController(bus, id), mReceived(std::move(received)), mBlocking(std::move(blocking)),
      mRequest(std::move(request))
{
}

void QXBuildItemMessageResponseController::update()
{
    // The message check must come first: it runs even while blocked and so uses up a message that
    // comes too early.
    if (!mReceived->compare() || !mBlocking->isDue())
    {
        return;
    }
    // Only a request that is sent restarts the blocking time; ignored messages do not prolong it.
    mBlocking->reset();
    getListener().getMessageHandler().dispatchMessage(
        ZKPropertyMapMessage(QXMessageTypes::BuildSpecificItemInSlot, mRequest));
}
