#pragma once
#include "logic/gamestate/IZKChangeManager.h"
#include "logic/gamestate/ZKObserverSet.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/ZKUMapImpl.h"

// Observers of game-state variables (property-key observables). A change is recorded with one
// binary search in a sorted vector; the vector keeps its storage, so recording allocates nothing
// once it has grown. Variables order by data source, then by key (intern order of the key).
class ZKAGameStateChangeManager final : public IZKChangeManager
{
public:
    struct Variable
    {
        ZKDataSourceType source;
        ZKPropertyKey key;

        bool operator==(Variable const& other) const { return source == other.source && key == other.key; }
        bool operator<(Variable const& other) const
        {
            return source != other.source ? source < other.source : key < other.key;
        }
    };

    void update() override {}
    void registerObserver(IZKObservable const* observable, IZKObserver* observer) override;
    void unregisterObserver(IZKObservable const* observable, IZKObserver* observer) override;
    void notify(IZKObservable const* observable) override;
    void accumulateObservers(ZKObserverSet& set) override;
    bool isWatching(IZKObserver const* observer) const override;

private:
    using ObserverTable = ZKUMapImpl<Variable, ZKObserverSet*, kAllocBucketGeneral,
                                     ZKUMapRemoval_Delete<Variable, ZKObserverSet*, kAllocBucketGeneral>>;
    using Pending = std::vector<Variable, ZKAllocator<Variable, ZKObserverSet::kAllocBucketObservers>>;

    // The variable of a property-key observable; null for another kind.
    static bool variableOf(IZKObservable const* observable, Variable& out);

    ObserverTable mObservers;
    Pending mPending;
};
