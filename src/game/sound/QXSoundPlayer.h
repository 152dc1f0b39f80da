#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "core/string/ZKIdentifier.h"
#include "sound/ZKAMusicManager.h"
#include "sound/kit/ZKSoundPlayer.h"

#include <vector>

class IQXCameraMgr;
class IZKCurrentSettingPropertyMapFetcher;
class IZKPropertyMap;
class IZKPropertyVector;
class IZKSoundEmitterFactory;
class IZKSoundEmitterManager;
class IZKUGUIDGenerator;
class IZKUResourceManager;
class IZKUTimekeeper;
class QXBackdropPropertyMapMessage;
class QXSoundEffectsManager;
class QXSoundListenerHandler;

// The game's sound listener: pausing and focus changes, the load screen's music, challenge music,
// the photo shutter, UI sounds sent by other code ("PlayUISound"), global switches and parameters
// set by message ("TriggerGlobalSoundEvent", "SetGlobalSoundProperty"), and each backdrop's sound
// sets, emitters and the setting's music packages. It owns the music manager, puts the kit's
// listener at the current camera each frame and keeps the emitters' obstruction and environment up
// to date. Backdrops listed under "SoundSilentSettingList" of
// "Config/Sound/SoundPlayerConfig.xml" play without sound.
class QXSoundPlayer final : public ZKSoundPlayer, public IZKUpdateable
{
public:
    QXSoundPlayer(IZKUMessageHandler& bus, IZKUResourceManager& resources, IZKSoundManager& sound,
                  IZKRemoteMotors& motors, IZKSoundEmitterManager& emitters,
                  IZKSoundEmitterFactory& emitterFactory, IZKUGUIDGenerator& guids,
                  IZKUTimekeeper const& timekeeper, IQXCameraMgr& cameras,
                  IZKCurrentSettingPropertyMapFetcher& currentSetting);
    ~QXSoundPlayer() override;

    // A backdrop that stopped being the main one goes, the listener follows the camera, the
    // emitters' obstruction and environment follow, then the music's timeouts count.
    void update() override;
    // Before the sound services go: the effects and the listener go and no message is heard any more.
    void shutdown();
    void processMessage(ZKUMessage const& message) override;

    ZKAMusicManager& getMusicManager() { return mMusic; }

private:
    using Identifiers = std::vector<ZKIdentifier, ZKAllocator<ZKIdentifier, static_cast<eAllocBucket>(57)>>;

    // The message types heard besides the base's, in the order they are tested.
    static std::vector<unsigned int> messageTypes();
    void handlePauseAppMsg();
    void handleTriggerGlobalSoundEvent(ZKUMessage const& message);
    void handleSetGlobalSoundProperty(ZKUMessage const& message);
    void handleLoadingNewBackdrop(QXBackdropPropertyMapMessage const& message);
    void handleChangeInMainBackdrop(ZKIdentifier const& backdrop, bool isMain);
    void handleSoundBanksPrecached();
    void handleRemovingBackdrop(ZKIdentifier const& backdrop);
    void handleSettingFullyLoaded();
    void activateSettingMusicPackages();
    void loadSoundSets(IZKPropertyMap const& sound, ZKIdentifier const& backdrop);

    ZKAMusicManager mMusic;
    QXSoundListenerHandler* mpListener = nullptr;
    QXSoundEffectsManager* mpEffects = nullptr;
    IZKSoundManager& mSound;
    IZKUGUIDGenerator& mGUIDs;
    IZKSoundEmitterManager& mEmitters;
    IZKSoundEmitterFactory& mEmitterFactory;
    IZKUTimekeeper const& mTimekeeper;
    IZKCurrentSettingPropertyMapFetcher& mCurrentSetting;
    ZKIdentifier mBackdropToRemove;
    ZKIdentifier mBackdropWaitingForBanks;
    ZKIdentifier const mChallengeMusicPackage;
    ZKURefCountedPtr<IZKPropertyVector> mSettingMusicPackages;
    Identifiers mSilentSettings;
    bool mSettingIsSilent = false;
    bool mAllowMusicOnNextPause = false;
    bool mSubscribed = true;
};
