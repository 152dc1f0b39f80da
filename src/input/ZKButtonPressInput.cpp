/*
 * Answers each check from the interpreter alone, keeping nothing between calls.
 */
#include "input/ZKButtonPressInput.h"

#include "input/ZKInputCommandInterpreter.h"

bool ZKButtonPressInput::checkInputHappened()
{
    return mInterpreter.inputStateContainsPressedTrigger(mCommand, mState);
}
