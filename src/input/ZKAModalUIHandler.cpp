/*
 * Counts open modal layouts from bus messages and moves players into ZKIM_MODAL while the count is
 * above zero and back when it returns to zero. The mode to return to is kept per player in
 * mSavedModes, indexed like the manager list. Explicit mode changes empty the saved entries they
 * override, and SwapInputModes rewrites them, so the closing of the last layout acts on up-to-date
 * entries.
 */
#include "input/ZKAModalUIHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "ui/message/ZKUIMessageVals.h"

#include <algorithm>

ZKAModalUIHandler::ZKAModalUIHandler(IZKUMessageHandler& bus, ZKAInputModeMgrList const& managers)
    : ZKUListener(bus), mManagers(managers), mSavedModes(managers.size())
{
    bus.subscribeToMessage(ZKUIMessageVals::ActivateModalUI, this);
    bus.subscribeToMessage(ZKUIMessageVals::DeactivateModalUI, this);
    bus.subscribeToMessage(ZKAMsg::SwapInputModes, this);
}

void ZKAModalUIHandler::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKUIMessageVals::ActivateModalUI)
    {
        ++mModalCount;
        doModalModeChangeCheck();
    }
    else if (type == ZKUIMessageVals::DeactivateModalUI)
    {
        // A stray close never drives the count below zero, so the next open still counts.
        mModalCount = mModalCount > 0 ? mModalCount - 1 : 0;
        doModalModeChangeCheck();
    }
    else if (type == ZKAMsg::SwapInputModes && message.isPropertyMapMessage())
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const map =
                static_cast<ZKPropertyMapMessage const&>(message).getVal())
        {
            handleSwapInputModes(*map);
        }
    }
}

void ZKAModalUIHandler::doModalModeChangeCheck()
{
    // The saved modes were sized from the list at construction. If the list's length has changed
    // since, the indexes no longer match and no player is switched.
    if (mManagers.empty() || mSavedModes.size() != mManagers.size())
    {
        return;
    }
    // The first player's manager stands for the group: while it is in ZKIM_MODAL, a second open
    // only raises the count.
    if (mModalCount > 0 && mManagers.front()->getCurrentMode() != ZKIM_MODAL)
    {
        // A player still under an earlier layout keeps the mode saved then, never ZKIM_MODAL.
        for (std::size_t player = 0; player < mManagers.size(); ++player)
        {
            if (mManagers[player]->getCurrentMode() != ZKIM_MODAL)
            {
                mSavedModes[player] = mManagers[player]->getCurrentMode();
                mManagers[player]->activateMode(ZKIM_MODAL);
            }
        }
    }
    else if (mModalCount == 0)
    {
        for (std::size_t player = 0; player < mManagers.size(); ++player)
        {
            // A player who was moved out of ZKIM_MODAL in the meantime stays in that newer mode.
            if (mManagers[player]->getCurrentMode() == ZKIM_MODAL && mSavedModes[player])
            {
                mManagers[player]->activateMode(*mSavedModes[player]);
                mSavedModes[player].reset();
            }
        }
    }
}

void ZKAModalUIHandler::handleSetInputMode(IZKPropertyMap const& map)
{
    ZKPropertyValue const& mode = map[kInputModeToken];
    // A map without a mode, or one that asks for ZKIM_MODAL itself, leaves the saved modes as they
    // are.
    if (mode.getBaseValue() == nullptr || map.getInt(kInputModeToken, ZKIM_MODAL) == ZKIM_MODAL)
    {
        return;
    }
    int const players = static_cast<int>(mSavedModes.size());
    // A player list takes precedence over a single player id, and with neither the change counts
    // for everyone. Ids outside the saved range are skipped.
    if (ZKPropertyIntList const* const list =
            map.getPropertyPointerConst<ZKPropertyIntList>(kPlayerIDListToken))
    {
        for (int const player : *list)
        {
            if (player >= 0 && player < players)
            {
                mSavedModes[player].reset();
            }
        }
        return;
    }
    if (map[kPlayerIDToken].getBaseValue() != nullptr)
    {
        int const player = map.getInt(kPlayerIDToken, -1);
        if (player >= 0 && player < players)
        {
            mSavedModes[player].reset();
        }
        return;
    }
    std::fill(mSavedModes.begin(), mSavedModes.end(), std::nullopt);
}

void ZKAModalUIHandler::handleSwapInputModes(IZKPropertyMap const& map)
{
    if (map[kPreviousInputModeToken].getBaseValue() == nullptr ||
        map[kInputModeToken].getBaseValue() == nullptr)
    {
        return;
    }
    int const previous = map.getInt(kPreviousInputModeToken, -1);
    int const next = map.getInt(kInputModeToken, -1);
    // Saved modes {2, 5, empty} with 2 swapped for 7 become {7, 5, empty}; an empty entry equals
    // no mode number and stays empty.
    std::replace(mSavedModes.begin(), mSavedModes.end(), previous, next);
}
