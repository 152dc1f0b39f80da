/*
 * Works out at each update whether the rumble should be on and turns a change of that answer into
 * one begin or end event.
 */
#include "game/tools/QXRolloverForceFeedbackHandler.h"

#include "core/string/ZKIdentifier.h"
#include "game/tools/QXBrushState.h"
#include "input/IZKUForceFeedbackManager.h"
#include "input/ZKCursorMotionInfo.h"

void QXRolloverForceFeedbackHandler::update()
{
    setForceFeebackState(mBrush.actionHeld && mBrush.touching && mMotion.speed >= kMinimumSpeed);
}

void QXRolloverForceFeedbackHandler::setForceFeebackState(bool on)
{
    static ZKIdentifier const begin(ZKStringToken("BeginContinuousRumbleSoft"));
    static ZKIdentifier const end(ZKStringToken("EndContinuousRumbleSoft"));
    // mRumbling holds the state last sent. Without this test a held brush would send the begin
    // event again at each update.
    if (on == mRumbling)
    {
        return;
    }
    mRumble.sendForceFeedbackEvent(on ? begin : end, mPlayer);
    mRumbling = on;
}
