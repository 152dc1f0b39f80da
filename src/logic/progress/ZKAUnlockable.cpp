/*
 * Stores an unlockable's data and derives its starting flag in reset(), which the constructor
 * shares with later resets.
 */
#include "logic/progress/ZKAUnlockable.h"

ZKAUnlockable::ZKAUnlockable(ZKIdentifier const& id, ZKIdentifier const& requirement,
                             ZKStringToken const& locID, unsigned int cost)
    : mID(id), mRequirement(requirement), mLocID(locID), mCost(cost)
{
    reset();
}

void ZKAUnlockable::reset()
{
    mUnlocked = !mRequirement.isValid() && mCost == 0;
}
