/*
 * Polls one input command at each update and keeps no memory of earlier ones, so the interpreter
 * alone decides what counts as a press.
 */
#include "game/tools/QXPhotoInputHander.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUIntMessage.h"
#include "game/app/registry/QXMessageTypes.h"
#include "input/ZKInputCommandInterpreter.h"

void QXPhotoInputHander::update()
{
    if (mCommands.inputStateContainsPressedTrigger(mCommand, mState))
    {
        mBus.dispatchMessage(ZKUIntMessage(QXMessageTypes::TakePhoto, mPlayerId));
    }
}
