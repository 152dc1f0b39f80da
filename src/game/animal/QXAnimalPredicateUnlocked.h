#pragma once
#include "logic/IZKPredicate.h"

class IZKPropertyMap;
class ZKAUnlockManager;

// Keeps animals whose "UnlockableID" (the invalid identifier when absent) is unlocked.
class QXAnimalPredicateUnlocked final : public IZKPredicate<IZKPropertyMap>
{
public:
    explicit QXAnimalPredicateUnlocked(ZKAUnlockManager const& unlocks) : mUnlocks(unlocks) {}
    bool check(IZKPropertyMap const& animal) const override;

private:
    ZKAUnlockManager const& mUnlocks;
};
