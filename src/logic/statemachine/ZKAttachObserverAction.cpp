/*
 * Walks the referenced list at execution, so observables added to it after construction are
 * attached too.
 */
#include "logic/statemachine/ZKAttachObserverAction.h"

#include "logic/gamestate/IZKObservable.h"

void ZKAttachObserverAction::execute()
{
    for (IZKObservable* observable : mObservables)
    {
        observable->attach(mObserver);
    }
}
