/*
 * Names a variable by data source and key together, so the same key in two sources makes two
 * different subjects. It holds no observers: the calls are forwarded to the change manager with
 * this object as argument, and the manager can read the source and key back through the getters.
 */
#pragma once
#include "logic/gamestate/IZKChangeManager.h"
#include "logic/gamestate/IZKObservable.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKPropertyKey.h"

// One game-state variable: a property key of one data source's variables.
class ZKObservablePropertyKey final : public IZKObservable
{
public:
    ZKObservablePropertyKey(IZKChangeManager& changeManager, ZKDataSourceType source,
                            ZKPropertyKey const& key)
        : mChangeManager(changeManager), mSource(source), mKey(key)
    {
    }

    void attach(IZKObserver* observer) override { mChangeManager.registerObserver(this, observer); }
    void detach(IZKObserver* observer) override { mChangeManager.unregisterObserver(this, observer); }
    void notify() const override { mChangeManager.notify(this); }
    int getType() const override { return kTypePropertyKey; }

    ZKDataSourceType getDataSource() const { return mSource; }
    ZKPropertyKey const& getPropertyKey() const { return mKey; }

private:
    // Held by reference, so the manager must live at least as long as this observable.
    IZKChangeManager& mChangeManager;
    ZKDataSourceType mSource;
    ZKPropertyKey mKey;
};
