/*
 * Compares two tasks by the number of unlockables the manager lists for their ids. Equal counts
 * give false both ways round.
 */
#include "logic/progress/ZKAUnlocksComparer.h"

#include "logic/progress/ZKAUnlockManager.h"

bool ZKAUnlocksComparer::compare(IZKAGameTask const& a, IZKAGameTask const& b) const
{
    return mUnlocks.getUnlockablesForRequirement(a.getID()).size() <
           mUnlocks.getUnlockablesForRequirement(b.getID()).size();
}
