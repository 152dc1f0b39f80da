/*
 * Puts the player into a property map once, then for each request overwrites the map's mode entry
 * and dispatches it. If the map could not be created, requests are dropped without a message.
 */
#include "input/ZKAInteractionModeSetter.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKIdentifier.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKAInteractionModeSetter::ZKAInteractionModeSetter(IZKUMessageHandler& bus, int player)
    : mBus(bus), mMap(ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4)))
{
    if (mMap)
    {
        mMap->setProperty(kPlayerIDToken, player, static_cast<eAllocBucket>(4));
    }
}

void ZKAInteractionModeSetter::setInteractionMode(ZKIdentifier const& mode)
{
    if (!mMap)
    {
        return;
    }
    // The player entry from the constructor stays in place; only the mode is replaced.
    mMap->setProperty(kInteractionModeToken, mode, static_cast<eAllocBucket>(4));
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInteractionMode, mMap));
}
