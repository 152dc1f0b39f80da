/*
 * Orders tasks by how many unlockables require them, fewest first; equal counts compare false both
 * ways.
 */
#include "logic/economy/ZKAUnlocksComparer.h"

#include "logic/economy/ZKAUnlockManager.h"

bool ZKAUnlocksComparer::compare(IZKAGameTask const& a, IZKAGameTask const& b) const
{
    return mUnlocks.getUnlockablesForRequirement(a.getID()).size() <
           mUnlocks.getUnlockablesForRequirement(b.getID()).size();
}
