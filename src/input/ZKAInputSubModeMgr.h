#pragma once
#include "core/memory/ZKAllocator.h"

#include <map>
#include <vector>

class IZKAInputHandler;
class ZKAInputMgr;

// One layer of a player's input modes: the handlers registered per mode and the current mode,
// whose handlers are in the input manager. Handlers are not owned.
class ZKAInputSubModeMgr
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
    using HandlerList = std::vector<IZKAInputHandler*, ZKAllocator<IZKAInputHandler*, kAllocBucket>>;

    explicit ZKAInputSubModeMgr(ZKAInputMgr& inputMgr) : mInputMgr(inputMgr) {}

    // Appends to the mode's list (null is ignored); a handler of the current mode goes live at the
    // end of the input manager's next update.
    void addModeHandler(int mode, IZKAInputHandler* handler);
    // Handlers the old and the new mode share stay live untouched; the others of the old mode are
    // deactivated at once, the new ones queued. Entering the current mode again does nothing.
    void activateMode(int mode);
    int getCurrentMode() const { return mCurrentMode; }
    // The mode's handlers in registration order; null for a mode nothing was registered into.
    HandlerList const* getModeHandlers(int mode) const;

private:
    using ModeMap = std::map<int, HandlerList, std::less<int>,
                             ZKAllocator<std::pair<int const, HandlerList>, kAllocBucket>>;

    ZKAInputMgr& mInputMgr;
    ModeMap mModeHandlers;
    // The incoming handlers of a switch, kept so that a switch between built modes does not
    // allocate; a switch made from inside another (a deactivated handler's message) takes its own.
    HandlerList mAdding;
    bool mSwitching = false;
    int mCurrentMode = -1;
};
