/*
 * Deletes the observables this action owns; the detach action merely refers to them.
 */
#include "logic/statemachine/ZKObserverStateAction.h"

#include "logic/gamestate/IZKObservable.h"

ZKObserverStateAction::~ZKObserverStateAction()
{
    for (IZKObservable* observable : mObservables)
    {
        delete observable;
    }
}
