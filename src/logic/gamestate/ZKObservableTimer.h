/*
 * Carries no data beyond its type: kTypeTimer is what ZKATimerChangeManager checks before it files
 * or removes an observer. The calls are forwarded to the change manager, which must outlive this
 * object.
 */
#pragma once
#include "logic/gamestate/IZKChangeManager.h"
#include "logic/gamestate/IZKObservable.h"

// Every update of the change manager: its observers run at each delivery.
class ZKObservableTimer final : public IZKObservable
{
public:
    explicit ZKObservableTimer(IZKChangeManager& changeManager) : mChangeManager(changeManager) {}

    void attach(IZKObserver* observer) override { mChangeManager.registerObserver(this, observer); }
    void detach(IZKObserver* observer) override { mChangeManager.unregisterObserver(this, observer); }
    void notify() const override { mChangeManager.notify(this); }
    int getType() const override { return kTypeTimer; }

private:
    IZKChangeManager& mChangeManager;
};
