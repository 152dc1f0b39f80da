/*
 * Loads the table of rumble events once, at construction, and then serves rumble requests that
 * come by direct call or as bus messages. Both ways end in the player's device, which looks the id
 * up in this manager's two tables and plays the event through the sound manager. A player without
 * a device gets no rumble, and a device must also have been made active by a message or by its
 * owner.
 */
#include "sound/kit/ZKWWiseForceFeedbackManager.h"

#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "resource/IZKUResourceManager.h"
#include "sound/kit/ZKWWiseForceFeedbackDevice.h"
#include "sound/kit/ZKWWiseSoundManager.h"

#include <string>

ZKWWiseForceFeedbackManager::ZKWWiseForceFeedbackManager(IZKUMessageHandler& bus,
                                                         IZKUResourceManager& resources,
                                                         ZKWWiseSoundManager& sound, IZKUGUIDGenerator& guids,
                                                         ZKUTimekeeper const& time)
    : ZKUListener(bus), mSound(sound), mGuids(guids), mTime(time)
{
    ZKURefCountedPtr<IZKPropertyMap> const data = resources.loadTyped<IZKPropertyMap>(
        ZKUResourceName(kConfigName), true, IZKPropertyMap::getStaticResourceType());
    if (data)
    {
        initializeFromData(*data);
    }
    else
    {
        // A missing file is not fatal: both tables stay empty, devices can still be created, and
        // their lookups find no event.
        mSound.report("Force feedback configuration Config/ForceFeedback/ForceFeedbackConfig.xml is missing: "
                      "every rumble is silent.");
    }
    // Subscribing comes last, when the tables are already filled.
    bus.subscribeToMessage(ZKUMsg::SendForceFeedbackEvent, this);
    bus.subscribeToMessage(ZKUMsg::SetForceFeedbackActiveState, this);
}

ZKWWiseForceFeedbackManager::~ZKWWiseForceFeedbackManager()
{
    // Each device unroutes its player through the sound manager as it is deleted, so the sound
    // manager must still exist here.
    for (auto& [player, device] : mDevices)
    {
        delete device;
    }
}

void ZKWWiseForceFeedbackManager::initializeFromData(IZKPropertyMap const& data)
{
    ZKURefCountedPtr<IZKPropertyVector> const entries =
        data.getPropertyVector(kWWiseForceFeedbackEventsToken);
    if (!entries)
    {
        return;
    }
    for (unsigned long i = 0; i < entries->size(); ++i)
    {
        ZKPropertyValue const* const value = (*entries)[i];
        // A null value gives a null entry, which leaves the event name empty.
        ZKURefCountedPtr<IZKPropertyMap> const entry =
            value != nullptr ? static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*value) : nullptr;
        ZKIdentifier const id =
            entry ? entry->getPropertyConst<ZKIdentifier>(kIdentifierValueToken, ZKIdentifier())
                  : ZKIdentifier();
        ZKStringToken const event =
            entry ? entry->getStringToken(kWWiseSoundEventNameToken) : ZKStringToken();
        // This test also keeps a null entry from being dereferenced below. When two entries have
        // the same id and the same limit flag, the later one replaces the earlier.
        if (!id.isValid() || event.empty())
        {
            mSound.report("Force feedback entry " + std::to_string(i) +
                          " has no id or no event name: it is skipped.");
            continue;
        }
        (entry->getBool(kApplyFrequencyLimitToken, false) ? mLimitedEvents : mUnlimitedEvents)[id] = event;
    }
}

// The device asks for this one only after the unlimited table has given nothing and the time
// window has passed.
ZKStringToken ZKWWiseForceFeedbackManager::getLimitedEventForForceFeedbackID(ZKIdentifier const& id) const
{
    auto const found = mLimitedEvents.find(id);
    return found != mLimitedEvents.end() ? found->second : ZKStringToken();
}

ZKStringToken ZKWWiseForceFeedbackManager::getUnlimitedEventForForceFeedbackID(ZKIdentifier const& id) const
{
    auto const found = mUnlimitedEvents.find(id);
    return found != mUnlimitedEvents.end() ? found->second : ZKStringToken();
}

IZKUForceFeedbackDevice* ZKWWiseForceFeedbackManager::createForceFeedbackDeviceForPlayer(int player)
{
    // The player's earlier device goes, and with it its routing, before the new one is routed.
    auto const found = mDevices.find(player);
    if (found != mDevices.end())
    {
        // The device's destructor unroutes by player number alone. Were it to run after the new
        // device's constructor, it would remove the new routing.
        delete found->second;
        mDevices.erase(found);
    }
    auto* const device = new (kAllocBucket) ZKWWiseForceFeedbackDevice(*this, mSound, mTime, mGuids, player);
    if (device != nullptr)
    {
        // The map owns the device from here on; the caller gets a pointer that is good until the
        // player's next device is created or the manager goes.
        mDevices.emplace(player, device);
    }
    return device;
}

IZKUForceFeedbackDevice* ZKWWiseForceFeedbackManager::getForceFeedbackDeviceForPlayer(int player)
{
    auto const found = mDevices.find(player);
    return found != mDevices.end() ? found->second : nullptr;
}

void ZKWWiseForceFeedbackManager::sendForceFeedbackEvent(ZKIdentifier const& id, int player)
{
    if (IZKUForceFeedbackDevice* const device = getForceFeedbackDeviceForPlayer(player))
    {
        device->sendForceFeedbackEvent(id);
    }
}

void ZKWWiseForceFeedbackManager::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKUMsg::SetForceFeedbackActiveState)
    {
        if (auto const* flag = dynamic_cast<ZKUBoolMessage const*>(&message))
        {
            // The state reaches just the devices that exist now and is not stored. A device
            // created later starts inactive and waits for the next such message.
            for (auto& [player, device] : mDevices)
            {
                device->setDeviceActive(flag->getValue());
            }
        }
    }
    else if (message.getTypeId() == ZKUMsg::SendForceFeedbackEvent && message.isPropertyMapMessage())
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const map =
                static_cast<ZKPropertyMapMessage const&>(message).getVal())
        {
            // A message without a player id asks for player -1, which normally has no device, so
            // nothing plays. An id missing from the message is not in the tables, for entries with
            // an invalid id were skipped.
            sendForceFeedbackEvent(map->getPropertyConst<ZKIdentifier>(kIdentifierValueToken, ZKIdentifier()),
                                   map->getInt(kPlayerIDToken, -1));
        }
    }
}

IZKUForceFeedbackManager* ZKWWiseForceFeedbackManagerFactory::create(IZKUMessageHandler& bus,
                                                                     IZKUResourceManager& resources,
                                                                     IZKUGUIDGenerator& guids,
                                                                     ZKUTimekeeper const& time) const
{
    // The caller owns the new manager, which keeps references to the sound manager, GUID generator
    // and timekeeper.
    return new (ZKWWiseForceFeedbackManager::kAllocBucket)
        ZKWWiseForceFeedbackManager(bus, resources, mSound, guids, time);
}
