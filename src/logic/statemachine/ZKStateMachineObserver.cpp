/*
 * Keeps a list of iterators and steps through it on a notification, whichever observable sent it.
 * The link runs both ways: adding an iterator sets its back pointer, and destroying the observer
 * clears it, so the iterator's destructor won't call an observer that is gone.
 */
#include "logic/statemachine/ZKStateMachineObserver.h"

#include "logic/statemachine/ZKStateMachineIterator.h"

#include <algorithm>

ZKStateMachineObserver::~ZKStateMachineObserver()
{
    for (ZKStateMachineIterator* iterator : mIterators)
    {
        iterator->setObserver(nullptr);
    }
}

void ZKStateMachineObserver::addStateMachine(ZKStateMachineIterator* iterator)
{
    mIterators.push_back(iterator);
    iterator->setObserver(this);
}

void ZKStateMachineObserver::removeStateMachine(ZKStateMachineIterator const* iterator)
{
    auto const found = std::find(mIterators.begin(), mIterators.end(), iterator);
    if (found != mIterators.end())
    {
        mIterators.erase(found);
    }
}

void ZKStateMachineObserver::update(IZKObservable const*)
{
    // By index: a step may destroy an iterator, which then leaves the list.
    for (std::size_t i = 0; i < mIterators.size(); ++i)
    {
        mIterators[i]->update();
    }
}
