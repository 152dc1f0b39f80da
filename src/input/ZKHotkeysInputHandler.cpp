/*
 * Each update walks the recently pressed buttons and lets the map send their messages on the bus;
 * derived classes can run another map through the same helper.
 */
#include "input/ZKHotkeysInputHandler.h"

#include "core/message/ZKUKeyToMessageMap.h"
#include "core/platform/IIALInputState.h"

void ZKHotkeysInputHandler::update()
{
    sendRecentInputToMessageMap(mMap);
}

void ZKHotkeysInputHandler::sendRecentInputToMessageMap(ZKUKeyToMessageMap const& map)
{
    for (IALButton const button : mState.getRecentButtonDown())
    {
        map.sendMessagesForButton(mBus, static_cast<unsigned int>(button));
    }
}
