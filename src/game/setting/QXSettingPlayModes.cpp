/*
 * Holds a setting's play modes by ID and moves between them when a request message arrives,
 * running the operators stored in each mode's own map. A request leaves the current mode, records
 * the new one, announces it and only then activates it. The unspecified mode doubles as the
 * resting state, in which there is nothing to leave.
 */
#include "game/setting/QXSettingPlayModes.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

QXSettingPlayModes::QXSettingPlayModes(IZKPropertyMap const& settingMap, IZKUMessageHandler& bus) : ZKUListener(bus)
{
    ZKURefCountedPtr<IZKPropertyVector> const modes = settingMap.getPropertyVector(kPlayModesToken, nullptr);
    if (!modes)
    {
        return;
    }
    // These two start without a map, and a list entry with the same ID replaces the null. Of two
    // entries sharing an ID the later one stays, and an entry without an ID is filed as
    // unspecified.
    mModes[kSettingModeUnspecified] = nullptr;
    mModes[kSettingModeZookeeper] = nullptr;
    for (unsigned long index = 0; index < modes->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const mode = ZKAPropertyMapList::elementMap(*modes->getTypeValuePair(index));
        if (mode)
        {
            mModes[mode->getPropertyConst<QXSettingMode>(kPlayModeIDToken, kSettingModeUnspecified)] = mode;
        }
    }
    bus.subscribeToMessage(ZKAMsg::RequestSettingPlayMode, this);
}

QXSettingPlayModes::~QXSettingPlayModes()
{
    deactivateLastMode();
}

void QXSettingPlayModes::processMessage(ZKUMessage const& message)
{
    auto const* const mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const request = mapMessage != nullptr ? mapMessage->getVal() : nullptr;
    if (message.getTypeId() == ZKAMsg::RequestSettingPlayMode && request)
    {
        // A request that names no mode counts as one for the unspecified mode, so it leaves
        // whatever mode is current.
        requestMode(request->getPropertyConst<QXSettingMode>(kPlayModeIDToken, kSettingModeUnspecified));
    }
}

void QXSettingPlayModes::requestMode(QXSettingMode mode)
{
    // Asking for the current mode again neither reruns its operators nor announces anything.
    if (mode == mCurrentMode)
    {
        return;
    }
    deactivateLastMode();
    mCurrentMode = mode;
    // The map is null for a mode the setting does not define. Such a mode still becomes current
    // and is announced, with a null map, but runs no operators. Listeners hear of the change
    // before the activation operators run.
    ZKURefCountedPtr<IZKPropertyMap> const map = modeMap(mode);
    getMessageHandler().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SettingPlayModeChanged, map));
    if (map)
    {
        performOperation(*map, kActivateToken);
    }
}

void QXSettingPlayModes::deactivateLastMode()
{
    if (mCurrentMode == kSettingModeUnspecified)
    {
        return;
    }
    if (ZKURefCountedPtr<IZKPropertyMap> const map = modeMap(mCurrentMode))
    {
        performOperation(*map, kDeactivateToken);
    }
    // Back to the resting state, so a second call does not run the operators again.
    mCurrentMode = kSettingModeUnspecified;
}

void QXSettingPlayModes::performOperation(IZKPropertyMap& modeMap, ZKPropertyKey const& key)
{
    IZKPropertyMap::PropertyValueList operators;
    // One key can hold several values, hence the list; values that are not operators, or hold a
    // null one, are passed over.
    modeMap.getProperties(key, operators);
    for (ZKPropertyValue const* value : operators)
    {
        auto const* held = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>() : nullptr;
        if (held != nullptr && held->get() != nullptr)
        {
            (*held)->operate(modeMap);
        }
    }
}

ZKURefCountedPtr<IZKPropertyMap> QXSettingPlayModes::modeMap(QXSettingMode mode) const
{
    auto const found = mModes.find(mode);
    return found != mModes.end() ? found->second : nullptr;
}
