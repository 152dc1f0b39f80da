#pragma once
#include "logic/progress/IZKUnlockableHandler.h"

// Counts the unlockables it visits that are still locked.
class QXLockedObjectCount : public IZKUnlockableHandler
{
public:
    void handleUnlockable(IZKUnlockable const& unlockable) override;
    int getLockedCount() const { return mCount; }

private:
    int mCount = 0;
};
