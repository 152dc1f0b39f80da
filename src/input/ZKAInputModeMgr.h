#pragma once
#include "core/memory/ZKAllocator.h"

#include <map>
#include <vector>

class IZKAInputHandler;
class ZKAInputMgr;
class ZKAInputSubModeMgr;

// One player's input modes: independent layers (sub-modes), each with a current mode whose
// handlers are all live at once. The game uses sub-mode 0 only. Owns its sub-mode managers, not
// the handlers.
class ZKAInputModeMgr
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    explicit ZKAInputModeMgr(ZKAInputMgr& inputMgr) : mInputMgr(inputMgr) {}
    ~ZKAInputModeMgr();
    ZKAInputModeMgr(ZKAInputModeMgr const&) = delete;
    ZKAInputModeMgr& operator=(ZKAInputModeMgr const&) = delete;

    void addModeHandler(int mode, IZKAInputHandler* handler, int subMode = 0);
    void activateMode(int mode, int subMode = 0);
    // -1 when the sub-mode has no mode yet; asking creates nothing.
    int getCurrentMode(int subMode = 0) const;
    ZKAInputSubModeMgr* getSubModeMgr(int subMode);
    ZKAInputSubModeMgr const* getConstSubModeMgr(int subMode) const;

private:
    using SubModes = std::map<int, ZKAInputSubModeMgr*, std::less<int>,
                              ZKAllocator<std::pair<int const, ZKAInputSubModeMgr*>, kAllocBucket>>;

    ZKAInputMgr& mInputMgr;
    SubModes mSubModes;
};

// The players' mode managers, indexed by player id.
using ZKAInputModeMgrList =
    std::vector<ZKAInputModeMgr*, ZKAllocator<ZKAInputModeMgr*, ZKAInputModeMgr::kAllocBucket>>;
