#pragma once
#include "logic/gamestate/IZKChangeManager.h"
#include "logic/gamestate/ZKObserverSet.h"

#include <vector>

// Change managers of several kinds behind one: registrations and notifications go to every child
// (each keeps its own kind), and an update delivers what the children polled this time recorded.
// A child of period n is polled at the updates whose count is a multiple of n.
//
// Observers run after the record was emptied, so what they change is delivered at the next update.
// An observer detached during a delivery, and not attached again, is not updated later in it: an
// observer that another observer's actions destroy detaches as it goes and is never called.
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

private:
    struct ChangeManagerEntry
    {
        IZKChangeManager* manager;
        unsigned int period;
    };

    std::vector<ChangeManagerEntry, ZKAllocator<ChangeManagerEntry, kAllocBucketGeneral>> mChildren;
    unsigned int mUpdateCount = 0;
    ZKObserverSet mDelivery;
    // Observers detached during the running delivery and not attached since.
    ZKObserverSet mDetached;
    bool mDelivering = false;
};
