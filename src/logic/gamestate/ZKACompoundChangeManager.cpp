/*
 * Fans registrations and notifications out to the child managers and, on update, gathers the
 * observers they recorded into one set and calls them. Observers may register or unregister from
 * inside those calls, so mDelivering marks that span and mDetached collects the ones to skip.
 */
#include "logic/gamestate/ZKACompoundChangeManager.h"

#include "logic/gamestate/IZKObserver.h"

#include <algorithm>
#include <utility>

ZKACompoundChangeManager::~ZKACompoundChangeManager()
{
    for (ChangeManagerEntry const& child : mChildren)
    {
        delete child.manager;
    }
}

void ZKACompoundChangeManager::addChangeManager(IZKChangeManager* manager, unsigned int period)
{
    if (manager != nullptr)
    {
        // A period of 0 would make the modulo in accumulateObservers divide by zero.
        mChildren.push_back({manager, period == 0 ? 1 : period});
    }
}

void ZKACompoundChangeManager::notifyObservers(ZKObserverSet const& set)
{
    // Only the outermost call resets the flag and mDetached; a nested one leaves them to the
    // delivery still running around it.
    bool const outer = !std::exchange(mDelivering, true);
    // By index: the set is not changed meanwhile, but an observer may have been detached.
    for (unsigned long i = 0; i < set.size(); ++i)
    {
        if (!mDetached.contains(set[i]))
        {
            set[i]->update(nullptr);
        }
    }
    if (outer)
    {
        mDelivering = false;
        mDetached.reset();
    }
}

void ZKACompoundChangeManager::update()
{
    mDelivery.reset();
    accumulateObservers(mDelivery);
    notifyObservers(mDelivery);
    ++mUpdateCount;
}

void ZKACompoundChangeManager::registerObserver(IZKObservable const* observable, IZKObserver* observer)
{
    for (ChangeManagerEntry const& child : mChildren)
    {
        child.manager->registerObserver(observable, observer);
    }
    if (mDelivering)
    {
        // A renewed watch lifts the skip, so the observer is called if its turn is still ahead.
        mDetached.remove(observer);
    }
}

void ZKACompoundChangeManager::unregisterObserver(IZKObservable const* observable, IZKObserver* observer)
{
    for (ChangeManagerEntry const& child : mChildren)
    {
        child.manager->unregisterObserver(observable, observer);
    }
    // Asked after the children have dropped the watch, so that only the remaining ones count.
    if (mDelivering && !isWatching(observer))
    {
        mDetached.add(observer);
    }
}

void ZKACompoundChangeManager::notify(IZKObservable const* observable)
{
    for (ChangeManagerEntry const& child : mChildren)
    {
        child.manager->notify(observable);
    }
}

void ZKACompoundChangeManager::accumulateObservers(ZKObserverSet& set)
{
    for (ChangeManagerEntry const& child : mChildren)
    {
        // The count starts at 0, so the first update polls every child; period 3 then polls at
        // counts 3 and 6.
        if (mUpdateCount % child.period == 0)
        {
            child.manager->accumulateObservers(set);
        }
    }
}

bool ZKACompoundChangeManager::isWatching(IZKObserver const* observer) const
{
    return std::any_of(mChildren.begin(), mChildren.end(),
                       [observer](ChangeManagerEntry const& child)
                       { return child.manager->isWatching(observer); });
}
