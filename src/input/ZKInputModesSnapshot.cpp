/*
 * Subscribes to the save and restore messages when built and keeps one saved mode per player,
 * indexed like the manager list. The list is held by reference and must outlive this object.
 */
#include "input/ZKInputModesSnapshot.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"

#include <algorithm>

// -1 marks a player with nothing saved, so a restore before any save changes no mode.
ZKInputModesSnapshot::ZKInputModesSnapshot(IZKUMessageHandler& bus, ZKAInputModeMgrList const& managers)
    : ZKUListener(bus), mManagers(managers), mSavedModes(managers.size(), -1)
{
    bus.subscribeToMessage(ZKAMsg::SaveInputModes, this);
    bus.subscribeToMessage(ZKAMsg::RestoreInputModes, this);
}

void ZKInputModesSnapshot::processMessage(ZKUMessage const& message)
{
    // The saved modes are sized once, at construction; the smaller size keeps both indexes in
    // range if the manager list changes later.
    std::size_t const players = std::min(mManagers.size(), mSavedModes.size());
    if (message.getTypeId() == ZKAMsg::SaveInputModes)
    {
        for (std::size_t player = 0; player < players; ++player)
        {
            mSavedModes[player] = mManagers[player]->getCurrentMode();
        }
    }
    else if (message.getTypeId() == ZKAMsg::RestoreInputModes)
    {
        for (std::size_t player = 0; player < players; ++player)
        {
            if (mSavedModes[player] != -1)
            {
                mManagers[player]->activateMode(mSavedModes[player]);
                // Using up the saved mode makes a second restore do nothing until the next save.
                mSavedModes[player] = -1;
            }
        }
    }
}
