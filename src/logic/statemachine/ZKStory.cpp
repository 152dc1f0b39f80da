/*
 * Moves a story from state to state: start enters the first, activateStoryState exits the current
 * one and enters the next, and stop exits without a successor.
 */
#include "logic/statemachine/ZKStory.h"

#include "logic/statemachine/IZKStoryState.h"
#include "property/value/IZKPropertyMap.h"

ZKStory::ZKStory(States const& states, ZKStringToken const& id) : mId(id)
{
    for (IZKStoryState* state : states)
    {
        state->setParentStory(this);
        mStates.emplace_back(state->getID(), state);
    }
}

ZKStory::~ZKStory()
{
    destroyStoryStates();
}

void ZKStory::destroyStoryStates()
{
    for (Entry const& entry : mStates)
    {
        delete entry.second;
    }
    mStates.clear();
    mCurrent = nullptr;
}

void ZKStory::start()
{
    if (mStates.empty())
    {
        return;
    }
    mCurrent = mStates.front().second;
    mCurrent->onEnter();
}

void ZKStory::stop()
{
    if (mCurrent != nullptr)
    {
        IZKStoryState* const leaving = mCurrent;
        // Cleared before onExit, so the story already counts as inactive while the exit events go
        // out.
        mCurrent = nullptr;
        leaving->onExit();
    }
    // Dropped last, because the leaving state reads it in onExit.
    mDynamicEventData = nullptr;
}

// An unknown ID leaves the current state as it is; of two states sharing an ID the first is taken.
void ZKStory::activateStoryState(unsigned int stateId)
{
    for (Entry const& entry : mStates)
    {
        if (entry.first != stateId)
        {
            continue;
        }
        if (entry.second == mCurrent)
        {
            return;
        }
        if (mCurrent != nullptr)
        {
            mCurrent->onExit();
        }
        mCurrent = entry.second;
        mCurrent->onEnter();
        return;
    }
}
