/*
 * Compares whether the brush rests on an uncleared symptom with the state last recorded by update,
 * and sends the player an event only when the two differ. The removal and target-change calls send
 * the stop event whatever that state is.
 */
#include "game/tools/QXBrushForceFeedbackHandler.h"

#include "game/tools/QXBrushState.h"
#include "game/tools/QXCursorOverSymptomReporter.h"
#include "input/IZKUForceFeedbackManager.h"

void QXBrushForceFeedbackHandler::update()
{
    bool const onSymptom = mBrush.touching && mReporter.getSymptomUnderCursor() != nullptr &&
                           mReporter.isOnSymptom() && !mReporter.isSymptomUnderCursorCleared();
    if (onSymptom == mRumbling)
    {
        return;
    }
    mRumble.sendForceFeedbackEvent(onSymptom ? mStartEvent : mStopEvent, mPlayer);
    mRumbling = onSymptom;
}

void QXBrushForceFeedbackHandler::handleBrushRemovedFromWorld()
{
    mRumble.sendForceFeedbackEvent(mStopEvent, mPlayer);
}

void QXBrushForceFeedbackHandler::handleTargetChanged()
{
    mRumble.sendForceFeedbackEvent(mStopEvent, mPlayer);
}
