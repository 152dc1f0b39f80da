/*
 * Forwards handler registration and mode changes to a manager looked up by sub-mode number.
 * Writing calls go through getSubModeMgr, which builds a missing manager on first use;
 * getCurrentMode uses the const lookup, which leaves the map unchanged.
 */
#include "input/ZKAInputModeMgr.h"

#include "core/memory/ZKMemoryOperators.h"
#include "input/ZKAInputSubModeMgr.h"

ZKAInputModeMgr::~ZKAInputModeMgr()
{
    for (auto& [subMode, manager] : mSubModes)
    {
        delete manager;
    }
}

void ZKAInputModeMgr::addModeHandler(int mode, IZKAInputHandler* handler, int subMode)
{
    getSubModeMgr(subMode)->addModeHandler(mode, handler);
}

void ZKAInputModeMgr::activateMode(int mode, int subMode)
{
    getSubModeMgr(subMode)->activateMode(mode);
}

int ZKAInputModeMgr::getCurrentMode(int subMode) const
{
    ZKAInputSubModeMgr const* const manager = getConstSubModeMgr(subMode);
    return manager != nullptr ? manager->getCurrentMode() : -1;
}

ZKAInputSubModeMgr* ZKAInputModeMgr::getSubModeMgr(int subMode)
{
    // For a new sub-mode operator[] inserts a null entry, and the reference lets the manager be
    // stored right there.
    ZKAInputSubModeMgr*& manager = mSubModes[subMode];
    if (manager == nullptr)
    {
        manager = new (kAllocBucket) ZKAInputSubModeMgr(mInputMgr);
    }
    return manager;
}

ZKAInputSubModeMgr const* ZKAInputModeMgr::getConstSubModeMgr(int subMode) const
{
    auto const found = mSubModes.find(subMode);
    return found != mSubModes.end() ? found->second : nullptr;
}
