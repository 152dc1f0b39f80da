#pragma once
#include "core/message/ZKUListener.h"
#include "logic/gamestate/IZKChangeManager.h"
#include "logic/gamestate/ZKObserverSet.h"
#include "property/value/ZKUMapImpl.h"

// Observers of message types. The manager listens on the bus for exactly the types that have
// observers: the first observer of a type subscribes it, the last one to leave unsubscribes it.
class ZKAMessageListenerChangeManager final : public ZKUListener, public IZKChangeManager
{
public:
    explicit ZKAMessageListenerChangeManager(IZKUMessageHandler& messageHandler) : ZKUListener(messageHandler)
    {
    }

    void processMessage(ZKUMessage const& message) override;

    void update() override {}
    void registerObserver(IZKObservable const* observable, IZKObserver* observer) override;
    void unregisterObserver(IZKObservable const* observable, IZKObserver* observer) override;
    void notify(IZKObservable const* observable) override;
    void accumulateObservers(ZKObserverSet& set) override;
    bool isWatching(IZKObserver const* observer) const override;

private:
    using ObserverTable = ZKUMapImpl<unsigned int, ZKObserverSet*, kAllocBucketGeneral,
                                     ZKUMapRemoval_Delete<unsigned int, ZKObserverSet*, kAllocBucketGeneral>>;

    // Messages arrived since the last accumulation, in arrival order, duplicates kept.
    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucketGeneral>> mPending;
    ObserverTable mObservers;
};
