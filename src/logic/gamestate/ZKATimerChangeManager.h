#pragma once
#include "logic/gamestate/IZKChangeManager.h"
#include "logic/gamestate/ZKObserverSet.h"

// Observers of the passing of updates: all of them are gathered at every accumulation.
class ZKATimerChangeManager final : public IZKChangeManager
{
public:
    void update() override {}
    void registerObserver(IZKObservable const* observable, IZKObserver* observer) override;
    void unregisterObserver(IZKObservable const* observable, IZKObserver* observer) override;
    void notify(IZKObservable const*) override {}
    void accumulateObservers(ZKObserverSet& set) override { set.add(mObservers); }
    bool isWatching(IZKObserver const* observer) const override { return mObservers.contains(observer); }

private:
    ZKObserverSet mObservers;
};
