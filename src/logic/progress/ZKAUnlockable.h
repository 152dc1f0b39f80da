#pragma once
#include "logic/progress/IZKUnlockable.h"

// An unlockable of the unlock data. It starts unlocked only when it has neither requirement nor
// cost.
class ZKAUnlockable final : public IZKUnlockable
{
public:
    ZKAUnlockable(ZKIdentifier const& id, ZKIdentifier const& requirement, ZKStringToken const& locID,
                  unsigned int cost);

    ZKIdentifier const& getID() const override { return mID; }
    ZKIdentifier const& getRequirement() const override { return mRequirement; }
    ZKStringToken const& getLocID() const override { return mLocID; }
    unsigned int getCost() const override { return mCost; }
    bool isUnlocked() const override { return mUnlocked; }
    void unlock() override { mUnlocked = true; }
    void reset() override;

private:
    ZKIdentifier mID;
    ZKIdentifier mRequirement;
    ZKStringToken mLocID;
    unsigned int mCost;
    bool mUnlocked = false;
};
