#pragma once
#include "sound/kit/ZKWWiseSoundManager.h"

// The kit sound manager the console runs: it starts the console's audio libraries before the kit,
// registers the console's plug-ins, names environments with "Wii_", turns the HOME-menu property
// into the kit's HOME-menu events and binds the remotes' rumble to the kit's motion engine.
class ZKWWiseSoundManagerWii : public ZKWWiseSoundManager
{
public:
    static constexpr unsigned long kRumbleDeviceID = 406;

    using ZKWWiseSoundManager::ZKWWiseSoundManager;

    bool startup(IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem, WALWindow* window) override;
    using ZKWWiseSoundManager::setSoundProperty;
    // "WiiHomeMenu": true posts "HomeMenuActivated", false "HomeMenuClosed", rendered at once.
    void setSoundProperty(ZKStringToken const& name, bool value) override;
    void registerForceFeedbackForInputDevice(int inputDevice, unsigned long gameObject) override;
    void unregisterForceFeedbackForInputDevice(int inputDevice) override;
    ZKWWiseLowLevelIO* createLowLevelSoundIOSystem(IZKUResourceManager& resourceManager,
                                                   IZKUFileSystem& fileSystem) override;
    void getEnvironmentEffectNamePrefix(ZKUnicodeString& out) override { out = ZKUnicodeString(u"Wii_"); }
    void populateWWiseEffectList(EffectList& list) override;
    bool initializeCodecPlugins() override { return true; }
    void initializeForceFeedback() override;
    void loadPlatformDataFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> map, WALWindow* window) override;

    static void wwiseAssertHook(char const*, char const*, int) {}
};
