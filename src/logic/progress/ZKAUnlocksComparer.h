#pragma once
#include "logic/IZKComparer.h"
#include "logic/tasks/IZKAGameTask.h"

class ZKAUnlockManager;

// Orders tasks by how many unlockables their completion opens, fewest first.
class ZKAUnlocksComparer final : public IZKComparer<IZKAGameTask>
{
public:
    explicit ZKAUnlocksComparer(ZKAUnlockManager const& unlocks) : mUnlocks(unlocks) {}

    bool compare(IZKAGameTask const& a, IZKAGameTask const& b) const override;

private:
    ZKAUnlockManager const& mUnlocks;
};
