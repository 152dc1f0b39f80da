/*
 * Ties one command to the interpreter and input state that are asked about it.
 */
#pragma once
#include "input/IZKInteractionInput.h"

class IIALInputState;
class ZKInputCommandInterpreter;

// A press of a command since the last frame.
class ZKButtonPressInput : public IZKInteractionInput
{
public:
    ZKButtonPressInput(ZKInputCommandInterpreter& interpreter, IIALInputState const& state, int command)
        : mInterpreter(interpreter), mState(state), mCommand(command)
    {
    }

    bool checkInputHappened() override;

private:
    // Held by reference, so the interpreter and the state must outlive this input.
    ZKInputCommandInterpreter& mInterpreter;
    IIALInputState const& mState;
    int mCommand;
};
