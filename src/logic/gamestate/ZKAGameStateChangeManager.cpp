/*
 * Collects changed variables between two calls of accumulateObservers and turns them into the
 * observers to be told. notify only records which variable changed; the observers are looked up
 * later, when the pending list is drained. Registration and notification both reduce an observable
 * to a pair of data source and key, so different observable objects for the same variable meet in
 * one table entry.
 */
#include "logic/gamestate/ZKAGameStateChangeManager.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/ZKObservablePropertyKey.h"

#include <algorithm>

// The type tag is checked before the static_cast, which has no check of its own. On false, out is
// left untouched and the callers do nothing.
bool ZKAGameStateChangeManager::variableOf(IZKObservable const* observable, Variable& out)
{
    if (observable == nullptr || observable->getType() != IZKObservable::kTypePropertyKey)
    {
        return false;
    }
    auto const& variable = static_cast<ZKObservablePropertyKey const&>(*observable);
    out = {variable.getDataSource(), variable.getPropertyKey()};
    return true;
}

void ZKAGameStateChangeManager::registerObserver(IZKObservable const* observable, IZKObserver* observer)
{
    Variable variable;
    if (!variableOf(observable, variable))
    {
        return;
    }
    // Indexing creates the entry on first use. If the allocation below gives null, the entry stays
    // with a null set, which is why the other methods test the value as well as the entry.
    ZKObserverSet*& set = mObservers[variable];
    if (set == nullptr)
    {
        set = new (kAllocBucketGeneral) ZKObserverSet;
    }
    if (set != nullptr)
    {
        set->add(observer);
    }
}

void ZKAGameStateChangeManager::unregisterObserver(IZKObservable const* observable, IZKObserver* observer)
{
    Variable variable;
    if (!variableOf(observable, variable))
    {
        return;
    }
    auto const entry = mObservers.find(variable);
    if (entry != mObservers.end() && entry->value != nullptr)
    {
        // The set stays in the table even if this was its last observer, ready for a later
        // registration.
        entry->value->remove(observer);
    }
}

void ZKAGameStateChangeManager::notify(IZKObservable const* observable)
{
    Variable variable;
    if (!variableOf(observable, variable))
    {
        return;
    }
    // lower_bound gives either the variable itself or the place that keeps mPending sorted.
    // Notifying A, B, A therefore leaves two entries, and a variable nobody observes is recorded
    // too.
    auto const position = std::lower_bound(mPending.begin(), mPending.end(), variable);
    if (position == mPending.end() || !(*position == variable))
    {
        mPending.insert(position, variable);
    }
}

// Observers are resolved here and not at notify time: one registered after the change but before
// this call is included, and one unregistered in between is not.
void ZKAGameStateChangeManager::accumulateObservers(ZKObserverSet& set)
{
    for (Variable const& variable : mPending)
    {
        auto const entry = mObservers.find(variable);
        if (entry != mObservers.end() && entry->value != nullptr)
        {
            set.add(*entry->value);
        }
    }
    mPending.clear();
}

bool ZKAGameStateChangeManager::isWatching(IZKObserver const* observer) const
{
    // Scans the sets of the whole table, since entries are keyed by variable and not by observer.
    return std::any_of(mObservers.begin(), mObservers.end(),
                       [observer](auto const& entry)
                       { return entry.value != nullptr && entry.value->contains(observer); });
}
