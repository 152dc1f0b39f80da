/*
 * Owns a notifier while active: activate makes and attaches it, deactivate detaches and deletes
 * it.
 */
#include "logic/tasks/ZKATaskProgressNotifierActivation.h"

#include "logic/tasks/ZKATaskProgressNotifier.h"
#include "logic/tasks/ZKATaskProgressNotifierFactory.h"

void ZKATaskProgressNotifierActivation::activate()
{
    // A repeated activation replaces the notifier.
    deactivate();
    mNotifier = mFactory.create(mTask, mThreshold, mIncrement);
    if (mNotifier != nullptr)
    {
        mObservable.attach(mNotifier);
    }
}

void ZKATaskProgressNotifierActivation::deactivate()
{
    if (mNotifier == nullptr)
    {
        return;
    }
    // Detaching first keeps the observable from holding a deleted observer.
    mObservable.detach(mNotifier);
    delete mNotifier;
    mNotifier = nullptr;
}
