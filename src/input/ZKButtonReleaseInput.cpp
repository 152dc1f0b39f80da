/*
 * Asks for a release with the largest float as the limit.
 */
#include "input/ZKButtonReleaseInput.h"

#include "input/ZKInputCommandInterpreter.h"

#include <limits>

bool ZKButtonReleaseInput::checkInputHappened()
{
    return mInterpreter.inputStateContainsReleasedTrigger(mCommand, mState, std::numeric_limits<float>::max());
}
