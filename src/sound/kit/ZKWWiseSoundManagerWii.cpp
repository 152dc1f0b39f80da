/*
 * Supplies the console's side of the kit sound manager: the base class drives start-up and
 * playback, and these overrides provide its audio libraries, plug-in table, I/O object and rumble.
 * One device id links the rumble steps: the motion device is registered under it, then attached to
 * or removed from single players. The HOME-menu property becomes a global kit event.
 */
#include "sound/kit/ZKWWiseSoundManagerWii.h"

#include "console/AI.h"
#include "console/AX.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "sound/kit/ZKWWiseLowLevelIOWii.h"
#include "soundkit/AkMotionEngine.h"
#include "soundkit/AkSoundEngine.h"

bool ZKWWiseSoundManagerWii::startup(IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem,
                                     WALWindow* window)
{
    // AI comes up before AX, which runs on top of it, and both before the base start-up, whose
    // result is returned unchanged.
    AIInit(nullptr);
    AXInit();
    return ZKWWiseSoundManager::startup(resourceManager, fileSystem, window);
}

// Any name other than the HOME-menu token is dropped here without reaching the base class.
void ZKWWiseSoundManagerWii::setSoundProperty(ZKStringToken const& name, bool value)
{
    static ZKStringToken const homeMenu("WiiHomeMenu");
    static ZKStringToken const activated("HomeMenuActivated");
    static ZKStringToken const closed("HomeMenuClosed");
    if (name == homeMenu)
    {
        postGlobalEvent(value ? activated : closed, true);
    }
}

void ZKWWiseSoundManagerWii::registerForceFeedbackForInputDevice(int inputDevice, unsigned long gameObject)
{
    // Only the low byte survives, so device 0x102 would become player 2. The same number then
    // serves as motion player and listener index.
    auto const player = static_cast<u8>(getWwisePlayerID(inputDevice));
    AK::MotionEngine::AddPlayerMotionDevice(player, 0, kRumbleDeviceID, nullptr);
    AK::MotionEngine::SetPlayerListener(player, player);
    AK::SoundEngine::SetListenerPipeline(player, true, true);
    AK::SoundEngine::SetActiveListeners(static_cast<AkGameObjectID>(gameObject),
                                        static_cast<AkUInt32>(getListenerIDMask(inputDevice)));
}

void ZKWWiseSoundManagerWii::unregisterForceFeedbackForInputDevice(int inputDevice)
{
    // Detaches the motion device only; the listener pipeline and the object's active listeners
    // stay as registration set them.
    AK::MotionEngine::RemovePlayerMotionDevice(static_cast<u8>(getWwisePlayerID(inputDevice)), 0, kRumbleDeviceID);
}

ZKWWiseLowLevelIO* ZKWWiseSoundManagerWii::createLowLevelSoundIOSystem(IZKUResourceManager& resourceManager,
                                                                       IZKUFileSystem& fileSystem)
{
    return new (kAllocBucketKit) ZKWWiseLowLevelIOWii(resourceManager, fileSystem, *this);
}

void ZKWWiseSoundManagerWii::populateWWiseEffectList(EffectList& list)
{
    struct Entry
    {
        char const* name;
        AkPluginType type;
        unsigned long id;
    };
    static constexpr Entry kEntries[] = {{"WII REVERB STD", AkPluginTypeEffect, 112},
                                         {"WII REVERB HI", AkPluginTypeEffect, 111},
                                         {"WII SILENCE", AkPluginTypeSource, 101},
                                         {"WII DELAY", AkPluginTypeEffect, 114},
                                         {"WII MOTION", AkPluginTypeMotionSource, 405}};
    for (Entry const& entry : kEntries)
    {
        // Appends to whatever the list already holds, so a second call on the same list would
        // duplicate the entries.
        list.emplace_back();
        list.back().setValues(entry.name, entry.type, entry.id, nullptr, nullptr);
    }
}

void ZKWWiseSoundManagerWii::initializeForceFeedback()
{
    AK::MotionEngine::RegisterMotionDevice(0, kRumbleDeviceID, nullptr);
}

void ZKWWiseSoundManagerWii::loadPlatformDataFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> map, WALWindow* window)
{
    // The base call runs first, so the values written below win over any it sets.
    ZKWWiseSoundManager::loadPlatformDataFromPropertyMap(map, window);
    getInitSettings().pfnAssertHook = &wwiseAssertHook;
    getPlatformSettings().uNumRefillsInVoice = 0;
}
