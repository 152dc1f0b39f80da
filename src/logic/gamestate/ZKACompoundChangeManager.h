#pragma once
#include "logic/gamestate/IZKChangeManager.h"
#include "logic/gamestate/ZKObserverSet.h"

#include <vector>

// Change managers of several kinds behind one: registrations and notifications go to every child
// (each keeps its own kind), and an update delivers what the children polled this time recorded.
// A child of period n is polled at the updates whose count is a multiple of n.
//
// Observers run after the record was emptied, so what they change is delivered at the next update.
// An observer whose last watch is dropped during a delivery, and that is not attached again, is not
// updated later in it: an observer that another observer's actions destroy detaches as it goes and
// is never called. One that keeps another watch is still updated (observers re-read their state on
// every update, so a wake for the dropped watch's change alone costs only the call).
class ZKACompoundChangeManager : public IZKChangeManager
{
public:
    ZKACompoundChangeManager() = default;
    ZKACompoundChangeManager(ZKACompoundChangeManager const&) = delete;
    ZKACompoundChangeManager& operator=(ZKACompoundChangeManager const&) = delete;
    ~ZKACompoundChangeManager() override;

    // Takes ownership; a period below 1 counts as 1. A null manager is ignored.
    void addChangeManager(IZKChangeManager* manager, unsigned int period);
    // update(null) on every observer of the set, in order.
    void notifyObservers(ZKObserverSet const& set);

    void update() override;
    void registerObserver(IZKObservable const* observable, IZKObserver* observer) override;
    void unregisterObserver(IZKObservable const* observable, IZKObserver* observer) override;
    void notify(IZKObservable const* observable) override;
    void accumulateObservers(ZKObserverSet& set) override;
    bool isWatching(IZKObserver const* observer) const override;

private:
    struct ChangeManagerEntry
    {
        IZKChangeManager* manager;
        unsigned int period;
    };

    std::vector<ChangeManagerEntry, ZKAllocator<ChangeManagerEntry, kAllocBucketGeneral>> mChildren;
    unsigned int mUpdateCount = 0;
    ZKObserverSet mDelivery;
    // Observers that dropped their last watch during the running delivery and were not attached since.
    ZKObserverSet mDetached;
    bool mDelivering = false;
};
