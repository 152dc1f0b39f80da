#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "input/ZKAInputModeMgr.h"

#include <vector>

// SaveInputModes keeps every player's current mode; RestoreInputModes returns the players to them
// once.
class ZKInputModesSnapshot : public ZKUListener
{
public:
    ZKInputModesSnapshot(IZKUMessageHandler& bus, ZKAInputModeMgrList const& managers);

    void processMessage(ZKUMessage const& message) override;

private:
    ZKAInputModeMgrList const& mManagers;
    std::vector<int, ZKAllocator<int, ZKAInputModeMgr::kAllocBucket>> mSavedModes;
};
