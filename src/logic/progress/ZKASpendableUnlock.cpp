/*
 * Couples an amount with an item's new marker; mMarked remembers that the marker was set, so
 * repeated additions do not call the manager again.
 */
#include "logic/progress/ZKASpendableUnlock.h"

#include "logic/progress/IZKNewManager.h"

bool ZKASpendableUnlock::spend(unsigned int amount)
{
    bool const spent = mQuantity.spend(amount);
    mMarked = false;
    mNewManager.disableNew(mID);
    return spent;
}

void ZKASpendableUnlock::add(unsigned int amount)
{
    mQuantity.add(amount);
    if (!mMarked)
    {
        mMarked = true;
        mNewManager.enableNew(mID);
    }
}

void ZKASpendableUnlock::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    if (version == 0)
    {
        // Version 0 restores the initial amount, and the flag follows that amount instead of the
        // manager.
        mQuantity.loadFromPropertyMap(map, 0);
        mMarked = mQuantity.getCurrent() != 0;
        return;
    }
    // Copies the manager's marker as it stands now, so the markers have to be loaded before this.
    mMarked = mNewManager.isNew(mID);
    mQuantity.loadFromPropertyMap(map, version);
}
