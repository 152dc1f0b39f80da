/*
 * Keeps the observers of timer observables and ignores null or other kinds. Only the observer is
 * stored, so one attached through two timers is held once and a single detach removes it.
 */
#include "logic/gamestate/ZKATimerChangeManager.h"

#include "logic/gamestate/IZKObservable.h"

void ZKATimerChangeManager::registerObserver(IZKObservable const* observable, IZKObserver* observer)
{
    if (observable != nullptr && observable->getType() == IZKObservable::kTypeTimer)
    {
        mObservers.add(observer);
    }
}

void ZKATimerChangeManager::unregisterObserver(IZKObservable const* observable, IZKObserver* observer)
{
    if (observable != nullptr && observable->getType() == IZKObservable::kTypeTimer)
    {
        mObservers.remove(observer);
    }
}
