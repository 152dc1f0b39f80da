/*
 * Reads a message from the property map once, at construction, and sends that same object for each
 * response, either to one entity or to all subscribers.
 */
#include "game/tools/QXRolloverSendMessageResponse.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXPropKeys.h"
#include "physics/ZKRayPickOutput.h"
#include "property/value/IZKPropertyMap.h"

QXRolloverSendMessageResponse::QXRolloverSendMessageResponse(IZKUMessageHandler& bus, IZKPropertyMap const& map,
                                                             bool targeted)
    : mBus(bus),
      mMessage(map.getPropertyConst<ZKURefCountedPtr<ZKUMessage>>(kMessageResponseToken, ZKURefCountedPtr<ZKUMessage>())),
      mTargeted(targeted)
{
}

void QXRolloverSendMessageResponse::doResponse(ZKRayPickOutput& pick)
{
    if (!mMessage)
    {
        return;
    }
    if (mTargeted)
    {
        // The GUID comes from the handle itself, so the entity is not dereferenced here.
        mBus.dispatchTargetedMessage(pick.entity.getGUID(), *mMessage);
    }
    else
    {
        mBus.dispatchMessage(*mMessage);
    }
}
