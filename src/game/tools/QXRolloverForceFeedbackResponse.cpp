/*
 * Copies the rumble event out of the map at construction and sends it to the player at each
 * response.
 */
#include "game/tools/QXRolloverForceFeedbackResponse.h"

#include "game/app/registry/QXPropKeys.h"
#include "input/IZKUForceFeedbackManager.h"
#include "property/value/IZKPropertyMap.h"

QXRolloverForceFeedbackResponse::QXRolloverForceFeedbackResponse(IZKUForceFeedbackManager& rumble,
                                                                 IZKPropertyMap const& map, int player)
    : mRumble(rumble), mEvent(map.getPropertyConst<ZKIdentifier>(kRolloverRumbleEventIDToken, ZKIdentifier())),
      mPlayer(player)
{
}

void QXRolloverForceFeedbackResponse::doResponse(ZKRayPickOutput&)
{
    // The identifier is a default one when the map names no event; one that is not valid is not
    // sent.
    if (mEvent.isValid())
    {
        mRumble.sendForceFeedbackEvent(mEvent, mPlayer);
    }
}
