/*
 * Keeps a handler list per mode and changes the input manager's handlers by the difference between
 * the old list and the new one. Removals come first, then the current mode changes, then the
 * additions go in. Handlers can be registered before or after their mode is entered.
 */
#include "input/ZKAInputSubModeMgr.h"

#include "input/ZKAInputMgr.h"

#include <algorithm>

void ZKAInputSubModeMgr::addModeHandler(int mode, IZKAInputHandler* handler)
{
    if (handler == nullptr)
    {
        return;
    }
    mModeHandlers[mode].push_back(handler);
    if (mode == mCurrentMode)
    {
        mInputMgr.addInputHandler(handler);
    }
}

ZKAInputSubModeMgr::HandlerList const* ZKAInputSubModeMgr::getModeHandlers(int mode) const
{
    auto const found = mModeHandlers.find(mode);
    return found != mModeHandlers.end() ? &found->second : nullptr;
}

void ZKAInputSubModeMgr::activateMode(int mode)
{
    if (mode == mCurrentMode)
    {
        return;
    }
    HandlerList nested;
    HandlerList& adding = mSwitching ? nested : mAdding;
    bool const outer = !mSwitching;
    mSwitching = true;
    HandlerList const& incoming = mModeHandlers[mode];
    // Copied because shared handlers are erased from it below, while the mode's own list must stay
    // whole.
    adding.assign(incoming.begin(), incoming.end());
    // A switch may run inside a handler's update: the input manager tolerates both calls there.
    if (HandlerList const* const outgoing = getModeHandlers(mCurrentMode))
    {
        for (IZKAInputHandler* const handler : *outgoing)
        {
            // Going from {A, B} to {B, C}, A is removed, B is left alone and adding ends as {C}.
            auto const shared = std::find(adding.begin(), adding.end(), handler);
            if (shared != adding.end())
            {
                adding.erase(shared);
            }
            else
            {
                mInputMgr.removeInputHandler(handler);
            }
        }
    }
    mCurrentMode = mode;
    for (IZKAInputHandler* const handler : adding)
    {
        mInputMgr.addInputHandler(handler);
    }
    adding.clear();
    mSwitching = !outer;
}
