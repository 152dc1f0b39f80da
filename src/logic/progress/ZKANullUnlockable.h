#pragma once
#include "logic/progress/IZKUnlockable.h"

// Stands for every id the unlock manager does not know: always unlocked, free, and unchanged by
// unlock and reset.
class ZKANullUnlockable final : public IZKUnlockable
{
public:
    ZKIdentifier const& getID() const override { return ZKIdentifier::sInvalidIdentifier; }
    ZKIdentifier const& getRequirement() const override { return ZKIdentifier::sInvalidIdentifier; }
    ZKStringToken const& getLocID() const override;
    unsigned int getCost() const override { return 0; }
    bool isUnlocked() const override { return true; }
    void unlock() override {}
    void reset() override {}
};

extern ZKANullUnlockable const kNullUnlockable;
