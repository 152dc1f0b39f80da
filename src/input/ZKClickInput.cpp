/*
 * Waits for a press, then follows it check by check until it ends as a click or is dropped because
 * the entity changed or the time ran out. All these endings go through reset, so the next click
 * needs a new press.
 */
#include "input/ZKClickInput.h"

#include "core/math/IZKUTimekeeper.h"
#include "entity/IZKEntity.h"
#include "input/ZKInputCommandInterpreter.h"
#include "input/ZKInteractionTrigger.h"

#include <limits>

ZKClickInput::ZKClickInput(ZKInputCommandInterpreter& interpreter, IIALInputState const& state,
                           ZKInteractionTrigger const& trigger, int command, IZKUTimekeeper const& time,
                           float maxClickTime)
    : mInterpreter(interpreter), mTrigger(trigger), mState(state), mCommand(command), mTime(time),
      mMaxClickTime(maxClickTime)
{
}

bool ZKClickInput::checkInputHappened()
{
    if (!mClicking)
    {
        if (mInterpreter.inputStateContainsPressedTrigger(mCommand, mState))
        {
            mClicking = true;
            mElapsed = 0.0f;
            mEntity = mTrigger.getInteractionEnt();
        }
        return false;
    }
    // Entity and time are tested before the release, so a release over another entity or past the
    // limit is no click. With a limit of 0.25 and frames of 0.1, a release at the second check
    // after the press counts, but at the third, at 0.3, it does not.
    if (mTrigger.getInteractionEnt() != mEntity.get())
    {
        reset();
        return false;
    }
    mElapsed += mTime.getFrameDeltaInSeconds();
    if (mElapsed > mMaxClickTime)
    {
        reset();
        return false;
    }
    if (!mInterpreter.inputStateContainsReleasedTrigger(mCommand, mState, std::numeric_limits<float>::max()))
    {
        return false;
    }
    // A click ends with its release: the next press starts the next one, with a time of its own.
    reset();
    return true;
}

void ZKClickInput::reset()
{
    mClicking = false;
    mElapsed = 0.0f;
    mEntity = nullptr;
}
