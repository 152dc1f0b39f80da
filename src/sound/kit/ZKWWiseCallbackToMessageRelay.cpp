/*
 * Runs when the kit reports that an event has ended. The message in the cookie passes to the bus,
 * then the sound's game object id returns to the mapper, even when the cookie is null.
 */
#include "sound/kit/ZKWWiseCallbackToMessageRelay.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "sound/kit/ZKWWiseIDMapper.h"
#include "sound/kit/ZKWWiseSoundManager.h"

void ZKWWiseCallbackToMessageRelay::soundToMessageRelayCallback(AkCallbackType type, AkCallbackInfo* info)
{
    if (type != AK_EndOfEvent || info == nullptr)
    {
        return;
    }
    soundToMessageRelayCallbackResponse(static_cast<ZKUMessage*>(info->pCookie));
    // The 2-D object is shared and lasting, so it must stay registered.
    if (info->gameObjID != ZKWWiseSoundManager::k2DGameObject)
    {
        ZKWWiseIDMapper::getWWiseIDMapper()->returnEntryToTable(info->gameObjID);
    }
}

void ZKWWiseCallbackToMessageRelay::soundToMessageRelayCallbackResponse(ZKUMessage* message)
{
    if (message == nullptr)
    {
        return;
    }
    if (IZKUMessageHandler* const bus = IZKUMessageHandler::getMessageManager())
    {
        bus->enqueueMessage(message);
    }
    else
    {
        // Without a bus nothing else takes the message over.
        delete message;
    }
}
