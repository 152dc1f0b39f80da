/*
 * Adds to a count that is never reset, so each tally needs a new instance.
 */
#include "game/tools/QXLockedObjectCount.h"

#include "logic/progress/IZKUnlockable.h"

void QXLockedObjectCount::handleUnlockable(IZKUnlockable const& unlockable)
{
    if (!unlockable.isUnlocked())
    {
        ++mCount;
    }
}
