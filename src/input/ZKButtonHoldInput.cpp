/*
 * Times a hold by adding up frame times after the press until the hold time is passed or a release
 * comes. Both endings go through reset, which unfreezes the trigger.
 */
#include "input/ZKButtonHoldInput.h"

#include "core/math/IZKUTimekeeper.h"
#include "input/ZKInputCommandInterpreter.h"
#include "input/ZKInteractionTrigger.h"

#include <limits>

ZKButtonHoldInput::ZKButtonHoldInput(ZKInputCommandInterpreter& interpreter, IIALInputState const& state,
                                     ZKInteractionTrigger& trigger, int command, IZKUTimekeeper const& time,
                                     float holdTime)
    : mInterpreter(interpreter), mTrigger(trigger), mState(state), mCommand(command), mTime(time),
      mHoldTime(holdTime)
{
}

bool ZKButtonHoldInput::checkInputHappened()
{
    if (mHolding)
    {
        mElapsed += mTime.getFrameDeltaInSeconds();
        // Time is checked before release, so both in one frame count as a full hold. With a hold
        // time of 0.5 and frames of 0.2, the third check after the press fires at 0.6.
        if (mElapsed > mHoldTime)
        {
            reset();
            return true;
        }
        if (mInterpreter.inputStateContainsReleasedTrigger(mCommand, mState, std::numeric_limits<float>::max()))
        {
            reset();
            return false;
        }
    }
    // A press seen during a hold starts the time over.
    if (mInterpreter.inputStateContainsPressedTrigger(mCommand, mState))
    {
        mElapsed = 0.0f;
        mHolding = true;
        mTrigger.freeze(true);
    }
    return false;
}

void ZKButtonHoldInput::reset()
{
    // Only a running hold has frozen the trigger, so an idle reset leaves it alone.
    if (mHolding)
    {
        mTrigger.freeze(false);
    }
    mHolding = false;
    mElapsed = 0.0f;
}
