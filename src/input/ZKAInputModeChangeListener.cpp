/*
 * Turns two bus messages into mode changes on the players' managers. processMessage unpacks the
 * property map and picks a handler by message type; SetInputMode chooses its targets by player,
 * SwapInputModes by the mode a manager is currently in. The manager list is held by reference, so
 * it must outlive the listener.
 */
#include "input/ZKAInputModeChangeListener.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "input/eZKInputMode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKAInputModeChangeListener::ZKAInputModeChangeListener(IZKUMessageHandler& bus,
                                                       ZKAInputModeMgrList const& managers)
    : ZKUListener(bus), mManagers(managers), mModalUIHandler(bus, managers)
{
    bus.subscribeToMessage(ZKAMsg::SetInputMode, this);
    bus.subscribeToMessage(ZKAMsg::SwapInputModes, this);
}

void ZKAInputModeChangeListener::processMessage(ZKUMessage const& message)
{
    // This check is what makes the downcast below valid.
    if (!message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
    if (!map)
    {
        return;
    }
    if (message.getTypeId() == ZKAMsg::SetInputMode)
    {
        handleSetInputMode(*map);
    }
    else if (message.getTypeId() == ZKAMsg::SwapInputModes)
    {
        handleSwapInputModes(*map);
    }
}

bool ZKAInputModeChangeListener::getInputMode(IZKPropertyMap const& map, int& subMode, int& inputMode)
{
    // Absent keys leave the outputs alone, so callers set their defaults before the call.
    if (map[kSubModeToken].getBaseValue() != nullptr)
    {
        subMode = map.getInt(kSubModeToken, subMode);
    }
    if (map[kInputModeToken].getBaseValue() == nullptr)
    {
        return false;
    }
    inputMode = map.getInt(kInputModeToken, inputMode);
    return true;
}

void ZKAInputModeChangeListener::activateForPlayer(int player, int mode, int subMode)
{
    // Ids outside the players are ignored, negative ones too.
    if (player >= 0 && player < static_cast<int>(mManagers.size()))
    {
        mManagers[player]->activateMode(mode, subMode);
    }
}

void ZKAInputModeChangeListener::handleSetInputMode(IZKPropertyMap const& map)
{
    mModalUIHandler.handleSetInputMode(map);
    int subMode = 0;
    int mode = 0;
    if (!getInputMode(map, subMode, mode))
    {
        // Without an input mode the message switches the given sub-mode off for all players, even
        // if it names particular ones.
        for (ZKAInputModeMgr* const manager : mManagers)
        {
            manager->activateMode(ZKIM_INACTIVE, subMode);
        }
        return;
    }
    // Targets are tried from the most specific: a player list wins over a single player id, and
    // with neither the mode goes to everyone. With two players, a list of 0 and 7 changes player 0
    // alone.
    if (ZKPropertyIntList const* const list =
            map.getPropertyPointerConst<ZKPropertyIntList>(kPlayerIDListToken))
    {
        for (int const player : *list)
        {
            activateForPlayer(player, mode, subMode);
        }
        return;
    }
    if (map[kPlayerIDToken].getBaseValue() != nullptr)
    {
        // The fallback of -1 lies outside the player range, so activateForPlayer ignores it.
        activateForPlayer(map.getInt(kPlayerIDToken, -1), mode, subMode);
        return;
    }
    for (ZKAInputModeMgr* const manager : mManagers)
    {
        manager->activateMode(mode, subMode);
    }
}

void ZKAInputModeChangeListener::handleSwapInputModes(IZKPropertyMap const& map)
{
    int subMode = 0;
    int mode = 0;
    getInputMode(map, subMode, mode);
    if (map[kPreviousInputModeToken].getBaseValue() == nullptr)
    {
        return;
    }
    int const previous = map.getInt(kPreviousInputModeToken, -1);
    for (ZKAInputModeMgr* const manager : mManagers)
    {
        // With previous mode 3, new mode 5 and players in modes 3, 4 and 3, players 0 and 2
        // change. A previous mode of -1 matches a manager that has no sub-mode 0 yet.
        if (manager->getCurrentMode() == previous)
        {
            manager->activateMode(mode, subMode);
        }
    }
}
