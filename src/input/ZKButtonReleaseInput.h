#pragma once
#include "input/IZKInteractionInput.h"

class IIALInputState;
class ZKInputCommandInterpreter;

// A release of a command since the last frame, however long it was held.
class ZKButtonReleaseInput : public IZKInteractionInput
{
public:
    ZKButtonReleaseInput(ZKInputCommandInterpreter& interpreter, IIALInputState const& state, int command)
        : mInterpreter(interpreter), mState(state), mCommand(command)
    {
    }

    bool checkInputHappened() override;

private:
    ZKInputCommandInterpreter& mInterpreter;
    IIALInputState const& mState;
    int mCommand;
};
