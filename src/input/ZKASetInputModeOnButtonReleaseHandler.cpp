/*
 * Polls one button and dispatches SetInputMode, with a map prepared in the constructor, whenever
 * that button is up. No earlier press is needed: if the button is already up on the first update,
 * the message goes out then.
 */
#include "input/ZKASetInputModeOnButtonReleaseHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/platform/IIALInputState.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKASetInputModeOnButtonReleaseHandler::ZKASetInputModeOnButtonReleaseHandler(IZKUMessageHandler& bus,
                                                                             IIALInputState const& state,
                                                                             IALButton button, int mode,
                                                                             int player)
    : mButton(button), mState(state), mBus(bus),
      mMap(ZKPropertyMapFactory().createPropertyMap(static_cast<eAllocBucket>(4)))
{
    // Mode and player are fixed for the handler's life, so the map is filled once. Without a map,
    // update sends nothing.
    if (mMap)
    {
        mMap->setProperty(kInputModeToken, mode, static_cast<eAllocBucket>(4));
        mMap->setProperty(kPlayerIDToken, player, static_cast<eAllocBucket>(4));
    }
}

void ZKASetInputModeOnButtonReleaseHandler::update()
{
    if (mMap && !mState.getButtonState(mButton))
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SetInputMode, mMap));
    }
}
