/*
 * Polls one command on each update and compares it with mHeld, the answer of the update before, to
 * find the moments it goes down or up. The child handlers, which this object owns, are called in
 * the order they were added.
 */
#include "input/ZKButtonHeldInputHandler.h"

#include "input/ZKInputCommandInterpreter.h"

#include <algorithm>

ZKButtonHeldInputHandler::ZKButtonHeldInputHandler(IIALInputState const& state,
                                                   ZKInputCommandInterpreter const& interpreter, int command,
                                                   unsigned long reserve)
    : mState(state), mInterpreter(interpreter), mCommand(command)
{
    mHandlers.reserve(reserve);
}

ZKButtonHeldInputHandler::~ZKButtonHeldInputHandler()
{
    for (IZKAInputHandler* handler : mHandlers)
    {
        delete handler;
    }
}

void ZKButtonHeldInputHandler::addHandler(IZKAInputHandler* handler)
{
    if (handler != nullptr)
    {
        mHandlers.push_back(handler);
    }
}

void ZKButtonHeldInputHandler::update()
{
    bool const held = mInterpreter.inputStateContainsCommandTrigger(mCommand, mState, 0.0f);
    if (held && !mHeld)
    {
        // On a press the handlers are activated here and updated below in the same call; on a
        // release they get no update.
        std::for_each(mHandlers.begin(), mHandlers.end(), algorithmActivate);
    }
    else if (!held && mHeld)
    {
        std::for_each(mHandlers.begin(), mHandlers.end(), algorithmDeactivate);
    }
    mHeld = held;
    if (held)
    {
        std::for_each(mHandlers.begin(), mHandlers.end(), algorithmUpdate);
    }
}

void ZKButtonHeldInputHandler::deactivate()
{
    if (mHeld)
    {
        std::for_each(mHandlers.begin(), mHandlers.end(), algorithmDeactivate);
    }
    // With the flag cleared, a command still held counts as a new press at the next update and
    // activates the handlers again.
    mHeld = false;
}

void ZKButtonHeldInputHandler::reinitialize()
{
    std::for_each(mHandlers.begin(), mHandlers.end(), algorithmReinitialize);
}
