#pragma once
#include "input/IZKInteractionInput.h"

class IIALInputState;
class IZKUTimekeeper;
class ZKInputCommandInterpreter;
class ZKInteractionTrigger;

// A command held for the hold time. While the hold runs the trigger is frozen, so the entity under
// the cursor when the press came stays the target.
class ZKButtonHoldInput : public IZKInteractionInput
{
public:
    ZKButtonHoldInput(ZKInputCommandInterpreter& interpreter, IIALInputState const& state, ZKInteractionTrigger& trigger,
                      int command, IZKUTimekeeper const& time, float holdTime);

    bool checkInputHappened() override;
    void reset();

private:
    ZKInputCommandInterpreter& mInterpreter;
    ZKInteractionTrigger& mTrigger;
    IIALInputState const& mState;
    int mCommand;
    IZKUTimekeeper const& mTime;
    float mHoldTime;
    bool mHolding = false;
    float mElapsed = 0.0f;
};
