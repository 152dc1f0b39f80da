/*
 * Reads the list by reference, so that list must outlive the action.
 */
#include "logic/statemachine/ZKDetachObserverAction.h"

#include "logic/gamestate/IZKObservable.h"

void ZKDetachObserverAction::execute()
{
    for (IZKObservable* observable : mObservables)
    {
        observable->detach(mObserver);
    }
}
