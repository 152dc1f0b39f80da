/*
 * Runs update() on each stored iterator, whichever observable reported the change.
 */
#include "logic/state/ZKStateMachineObserver.h"

#include "logic/state/ZKStateMachineIterator.h"

void ZKStateMachineObserver::update(IZKObservable const*)
{
    for (ZKStateMachineIterator* iterator : mIterators)
    {
        iterator->update();
    }
}
