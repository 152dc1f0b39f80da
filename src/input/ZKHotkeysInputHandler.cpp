#include "input/ZKHotkeysInputHandler.h"

#include "core/message/ZKUKeyToMessageMap.h"
#include "core/platform/IIALInputState.h"

void ZKHotkeysInputHandler::update()
{
    for (IALButton const button : mState.getRecentButtonDown())
    {
        mMap.sendMessagesForButton(mBus, static_cast<unsigned int>(button));
    }
}
