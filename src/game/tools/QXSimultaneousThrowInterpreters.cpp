/*
 * Runs a list of owned throw interpreters as if they were one. Calls are passed on in the order of
 * adding, and update() stops at the first member that reports a throw.
 */
#include "game/tools/QXSimultaneousThrowInterpreters.h"

QXSimultaneousThrowInterpreters::~QXSimultaneousThrowInterpreters()
{
    // The set is the sole owner: pointers handed to addThrowInterpreter() must not be deleted
    // elsewhere.
    for (IQXThrowInterpreter* interpreter : mInterpreters)
    {
        delete interpreter;
    }
}

void QXSimultaneousThrowInterpreters::addThrowInterpreter(IQXThrowInterpreter* interpreter)
{
    // Keeping null out lets the loops call members unchecked.
    if (interpreter != nullptr)
    {
        mInterpreters.push_back(interpreter);
    }
}

void QXSimultaneousThrowInterpreters::reset(bool quiet)
{
    for (IQXThrowInterpreter* interpreter : mInterpreters)
    {
        interpreter->reset(quiet);
    }
}

bool QXSimultaneousThrowInterpreters::update(ZKUVector3& impulse)
{
    for (IQXThrowInterpreter* interpreter : mInterpreters)
    {
        if (interpreter->update(impulse))
        {
            return true;
        }
    }
    return false;
}

void QXSimultaneousThrowInterpreters::freeze(bool frozen)
{
    for (IQXThrowInterpreter* interpreter : mInterpreters)
    {
        interpreter->freeze(frozen);
    }
}
