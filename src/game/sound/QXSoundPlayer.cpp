/*
 * Turns messages from the bus into calls on the sound manager, the music manager and the emitter
 * manager. A backdrop passes through several messages: its sound sets and emitters are registered
 * under its name when it loads, its sounds are cached when it becomes the main one, its emitters
 * start once the banks are in, and both groups go after it stops being main. The setting's music
 * packages follow the setting's activation and deactivation instead. Work that must wait is kept
 * in members between messages, and update() carries out a pending removal before it advances the
 * listener, the effects and the music.
 */
#include "game/sound/QXSoundPlayer.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/SAL.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXBackdropPropertyMapMessage.h"
#include "game/camera/QXMainBackdropChangeMessage.h"
#include "game/sound/QXSoundEffectsManager.h"
#include "game/sound/QXSoundListenerHandler.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValue.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"
#include "resource/IZKUResourceManager.h"
#include "sound/IZKSoundEmitter.h"
#include "sound/IZKSoundEmitterFactory.h"
#include "sound/IZKSoundEmitterManager.h"
#include "sound/IZKSoundManager.h"
#include "sound/ZKSoundSetManager.h"

#include <algorithm>

namespace
{
// Gates pausing, unpausing and the muting on focus changes. Without a SAL instance the answer is
// true, so these messages are acted on unless the platform layer says that focus handling is
// disabled.
bool appFocusHandled()
{
    SAL const* const sal = SAL::getInstance();
    return sal == nullptr || !sal->appFocusDisabled();
}

// The map of a property-map message; null for any other message.
ZKURefCountedPtr<IZKPropertyMap> mapOf(ZKUMessage const& message)
{
    // The flag is tested first because static_cast does no check of its own; callers then need
    // only a null test to drop a message of another class.
    return message.isPropertyMapMessage() ? static_cast<ZKPropertyMapMessage const&>(message).getVal()
                                          : nullptr;
}
} // namespace

QXSoundPlayer::QXSoundPlayer(IZKUMessageHandler& bus, IZKUResourceManager& resources, IZKSoundManager& sound,
                             IZKRemoteMotors& motors, IZKSoundEmitterManager& emitters,
                             IZKSoundEmitterFactory& emitterFactory, IZKUGUIDGenerator& guids,
                             IZKUTimekeeper const& timekeeper, IQXCameraMgr& cameras,
                             IZKCurrentSettingPropertyMapFetcher& currentSetting)
    : ZKSoundPlayer(sound, bus, motors), mMusic(bus, resources, sound), mSound(sound), mGUIDs(guids),
      mEmitters(emitters), mEmitterFactory(emitterFactory), mTimekeeper(timekeeper),
      mCurrentSetting(currentSetting), mChallengeMusicPackage(ZKStringToken("ExhibitChallengeMusic"))
{
    // A missing configuration or a missing list leaves mSilentSettings empty, so no backdrop
    // counts as silent. Elements that hold no ZKIdentifier are skipped.
    ZKURefCountedConstPtr<IZKPropertyMap> const config =
        resources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(u"Config/Sound/SoundPlayerConfig.xml"), true,
                                                 IZKPropertyMap::getStaticResourceType());
    if (ZKURefCountedPtr<IZKPropertyVector> const silent =
            config ? config->getPropertyVector(kSoundSilentSettingListToken, nullptr) : nullptr)
    {
        for (PropertyTypeValuePair const& element : *silent)
        {
            if (auto const* const name =
                    element.value != nullptr ? element.value->tryGet<ZKIdentifier>() : nullptr)
            {
                mSilentSettings.push_back(*name);
            }
        }
    }
    mpListener = new (kAllocBucketGeneral) QXSoundListenerHandler(bus, cameras, sound);
    mpEffects = new (kAllocBucketGeneral) QXSoundEffectsManager(bus, sound, emitters);
    // Subscribing comes last, when the listener and the effects exist and the silent list is
    // filled, so a message that arrives straight away finds the object complete.
    for (unsigned int const type : messageTypes())
    {
        bus.subscribeToMessage(type, this);
    }
}

QXSoundPlayer::~QXSoundPlayer()
{
    shutdown();
}

// The constructor and shutdown() both walk this list, so a type added here is subscribed and
// unsubscribed together. A type without a branch in processMessage() goes on to the base class.
std::vector<unsigned int> QXSoundPlayer::messageTypes()
{
    return {ZKUMsg::PlayUISound,
            QXMessageTypes::MainBackdropChange,
            ZKUMsg::SoundBanksPrecached,
            ZKUMsg::FadeOffSoundBeforeLoad,
            ZKUMsg::Pause,
            ZKUMsg::UnPause,
            ZKUMsg::LostAppFocus,
            ZKUMsg::GainedAppFocus,
            ZKAMsg::StartChallengeTask,
            QXMessageTypes::ChallengeCountdownComplete,
            ZKAMsg::RestartChallengeTask,
            ZKAMsg::ChallengeTimeOut,
            ZKAMsg::QuitChallengeTask,
            ZKAMsg::ChallengeComplete,
            ZKUMsg::TriggerGlobalSoundEvent,
            ZKUMsg::SetGlobalSoundProperty,
            ZKUMsg::ToggleMuteMusic,
            QXMessageTypes::LoadingNewBackdropThroughPropertyMap,
            ZKAMsg::SettingActivated,
            ZKAMsg::SettingDeactivated,
            QXMessageTypes::PhotoTaken,
            ZKUMsg::AllowMusicOnNextPause,
            QXMessageTypes::InventoryScreenActivated,
            QXMessageTypes::EntityBreathingRateUpdate};
}

// May run twice, since the destructor calls it again after an explicit call: the pointers are
// nulled after deletion and mSubscribed lets the unsubscribing happen once.
void QXSoundPlayer::shutdown()
{
    delete mpEffects;
    mpEffects = nullptr;
    delete mpListener;
    mpListener = nullptr;
    if (mSubscribed)
    {
        for (unsigned int const type : messageTypes())
        {
            getMessageHandler().unsubscribeToMessage(type, this);
        }
        mSubscribed = false;
    }
}

void QXSoundPlayer::update()
{
    // The removal was put off by handleChangeInMainBackdrop() to give the same backdrop a chance
    // to become main again. Clearing the identifier afterwards keeps the removal from being
    // repeated next frame.
    if (mBackdropToRemove.isValid())
    {
        handleRemovingBackdrop(mBackdropToRemove);
        mBackdropToRemove = ZKIdentifier();
    }
    // The null tests here and below let update() still run after shutdown(), when only the music
    // is advanced.
    if (mpListener != nullptr)
    {
        mpListener->update();
    }
    float const seconds = mTimekeeper.getFrameDeltaInSeconds();
    if (mpEffects != nullptr)
    {
        mpEffects->update(seconds);
    }
    mMusic.update(seconds);
}

void QXSoundPlayer::processMessage(ZKUMessage const& message)
{
    static ZKStringToken const loadScreenMusic("Play_Music_LoadScreen");
    static ZKStringToken const photoShutter("Play_Tool_Camera_TakePhoto");
    static ZKStringToken const muteRockMusic("MuteSoundRockMusic");
    static ZKStringToken const unmuteRockMusic("UnmuteSoundRockMusic");
    unsigned int const type = message.getTypeId();
    if (type == ZKUMsg::PlayUISound)
    {
        // The type id alone doesn't prove the message's class, so the cast is checked and a
        // message of another class is ignored.
        if (auto const* const sound = dynamic_cast<ZKUStringTokenMessage const*>(&message))
        {
            mSound.play2DSound(sound->getValue(), false);
        }
    }
    else if (type == QXMessageTypes::MainBackdropChange)
    {
        if (auto const* const change = dynamic_cast<QXMainBackdropChangeMessage const*>(&message))
        {
            handleChangeInMainBackdrop(change->getValue(), change->isMain());
        }
    }
    else if (type == ZKUMsg::SoundBanksPrecached)
    {
        handleSoundBanksPrecached();
    }
    else if (type == ZKUMsg::FadeOffSoundBeforeLoad)
    {
        // The fade comes before the load screen's music starts, so that the new music isn't among
        // the sounds being faded. handleSettingFullyLoaded() plays the matching stop event.
        mSound.fadeOffSoundsBeforeLoad();
        mSound.play2DSound(loadScreenMusic, false);
    }
    else if (type == ZKUMsg::Pause)
    {
        handlePauseAppMsg();
    }
    else if (type == ZKUMsg::UnPause || type == ZKUMsg::LostAppFocus || type == ZKUMsg::GainedAppFocus)
    {
        // These three types share the gate that handlePauseAppMsg() applies to Pause, so a pause
        // and its unpause are ignored alike while focus handling is disabled.
        if (!appFocusHandled())
        {
            return;
        }
        if (type == ZKUMsg::UnPause)
        {
            mSound.pauseAllSounds(false);
        }
        else
        {
            // True on losing focus, false on gaining it. Focus changes mute rather than pause, so
            // regaining focus doesn't ask for sounds to resume that a Pause message had stopped.
            mSound.muteAllSounds(type == ZKUMsg::LostAppFocus);
        }
    }
    else if (type == ZKAMsg::StartChallengeTask)
    {
        // Only the rock music is muted at the start; the challenge's own package waits for the end
        // of the countdown, where the mute is lifted as well.
        mSound.triggerGlobalSoundEvent(muteRockMusic);
    }
    else if (type == QXMessageTypes::ChallengeCountdownComplete)
    {
        mSound.triggerGlobalSoundEvent(unmuteRockMusic);
        mMusic.activateMusicPackage(mChallengeMusicPackage);
    }
    else if (type == ZKAMsg::RestartChallengeTask || type == ZKAMsg::ChallengeTimeOut ||
             type == ZKAMsg::QuitChallengeTask || type == ZKAMsg::ChallengeComplete)
    {
        mMusic.deactivateMusicPackage(mChallengeMusicPackage);
    }
    else if (type == ZKUMsg::TriggerGlobalSoundEvent)
    {
        handleTriggerGlobalSoundEvent(message);
    }
    else if (type == ZKUMsg::SetGlobalSoundProperty)
    {
        handleSetGlobalSoundProperty(message);
    }
    else if (type == ZKUMsg::ToggleMuteMusic)
    {
        mSound.muteMusic(!mSound.isMusicMuted());
    }
    else if (type == QXMessageTypes::LoadingNewBackdropThroughPropertyMap)
    {
        if (auto const* const backdrop = dynamic_cast<QXBackdropPropertyMapMessage const*>(&message))
        {
            handleLoadingNewBackdrop(*backdrop);
        }
    }
    else if (type == ZKAMsg::SettingActivated)
    {
        handleSettingFullyLoaded();
    }
    else if (type == ZKAMsg::SettingDeactivated)
    {
        // Letting go of the list as well keeps the packages of the old setting from being
        // activated again if the next setting supplies no data.
        mMusic.deactivateAllMusicPackages();
        mSettingMusicPackages = nullptr;
    }
    else if (type == QXMessageTypes::PhotoTaken)
    {
        mSound.play2DSound(photoShutter, false);
    }
    else if (type == ZKUMsg::AllowMusicOnNextPause || type == QXMessageTypes::InventoryScreenActivated)
    {
        // Only remembered here: the flag changes how the next handled Pause is carried out and is
        // then used up.
        mAllowMusicOnNextPause = true;
    }
    else
    {
        ZKSoundPlayer::processMessage(message);
    }
}

void QXSoundPlayer::handlePauseAppMsg()
{
    static ZKStringToken const pauseKeepingMusic("PauseAllSoundsExceptUIAndMusic");
    if (!appFocusHandled())
    {
        // Returning here leaves mAllowMusicOnNextPause as it was, so the permission lasts until a
        // pause that is really handled.
        return;
    }
    if (mAllowMusicOnNextPause)
    {
        mSound.triggerGlobalSoundEvent(pauseKeepingMusic);
    }
    else
    {
        mSound.pauseAllSounds(true);
    }
    // Cleared after either kind of pause, so one permission covers one pause. For example, opening
    // the inventory and pausing keeps the music, while a second pause without a new permission
    // stops it too.
    mAllowMusicOnNextPause = false;
}

void QXSoundPlayer::handleTriggerGlobalSoundEvent(ZKUMessage const& message)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = mapOf(message);
    if (!map)
    {
        return;
    }
    ZKStringToken const& name = map->getStringToken(kSoundGlobalEventNameToken, ZKStringToken::sEmptyString);
    ZKStringToken const& value =
        map->getStringToken(kSoundGlobalEventValueToken, ZKStringToken::sEmptyString);
    // The value is a token naming a state, not a number, and both tokens must be present;
    // otherwise nothing is set.
    if (!name.empty() && !value.empty())
    {
        mSound.setSoundProperty(name, value);
    }
}

void QXSoundPlayer::handleSetGlobalSoundProperty(ZKUMessage const& message)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = mapOf(message);
    if (!map)
    {
        return;
    }
    ZKStringToken const& name = map->getStringToken(kSoundGlobalEventNameToken, ZKStringToken::sEmptyString);
    if (!name.empty())
    {
        // Here the value is a float and only the name is required: a message without a value sets
        // the property to 0.
        mSound.setSoundProperty(name, map->getFloat(kSoundGlobalPropertyValueToken, 0.0f));
    }
}

// Registers what a backdrop brings, without starting it: sound sets and emitters are filed under
// the backdrop's name, which handleRemovingBackdrop() later uses to drop both groups.
void QXSoundPlayer::handleLoadingNewBackdrop(QXBackdropPropertyMapMessage const& message)
{
    ZKIdentifier const& backdrop = message.getBackdropName();
    if (std::ranges::find(mSilentSettings, backdrop) != mSilentSettings.end())
    {
        // The sound manager isn't disabled yet, because the load screen's music still has to be
        // stopped through it. handleSettingFullyLoaded() reads the flag and disables it after
        // that.
        mSettingIsSilent = true;
        return;
    }
    // Lifts the disabling a silent setting may have left behind. It comes before the test for a
    // sound section, so a backdrop without one also ends the silence.
    mSound.disableSoundManager(false);
    mSettingIsSilent = false;
    ZKURefCountedPtr<IZKPropertyMap> const description = message.getVal();
    ZKURefCountedPtr<IZKPropertyMap> const sound =
        description ? description->getPropertyMap(kSoundToken, nullptr) : nullptr;
    if (!sound)
    {
        return;
    }
    // Holds the focus requests while the backdrop's sounds are still to be loaded; the music's
    // focus waits for the message that the banks are in.
    mMusic.holdRequestsToSetMusicPackageFocus();
    loadSoundSets(*sound, backdrop);
    ZKURefCountedPtr<IZKPropertyVector> const emitters = sound->getPropertyVector(kEmittersToken, nullptr);
    if (!emitters)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *emitters)
    {
        auto const* const data =
            element.value != nullptr ? element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        IZKSoundEmitter* const emitter =
            data != nullptr ? mEmitterFactory.createEmitterFromPropertyMap(*data, mSound, mEmitters, mGUIDs)
                            : nullptr;
        // An element that is no property map, or from which the factory makes nothing, is skipped
        // without stopping the rest.
        if (emitter != nullptr)
        {
            mEmitters.addEmitter(emitter, backdrop);
        }
    }
}

void QXSoundPlayer::loadSoundSets(IZKPropertyMap const& sound, ZKIdentifier const& backdrop)
{
    ZKSoundSetManager* const sets = mSound.getSoundSetManager();
    ZKURefCountedPtr<IZKPropertyVector> const names = sound.getPropertyVector(kSoundSetsToken, nullptr);
    if (sets == nullptr || !names)
    {
        return;
    }
    // Adds names to the backdrop's group only. Caching of the group's sounds is asked for when the
    // backdrop becomes main.
    for (PropertyTypeValuePair const& element : *names)
    {
        if (auto const* const name =
                element.value != nullptr ? element.value->tryGet<ZKStringToken>() : nullptr)
        {
            sets->addSoundSetToGroup(backdrop, *name);
        }
    }
}

// A switch usually means one message for the backdrop that leaves and one for the one that
// arrives. The leaving one is only noted, so if A stops being main and A becomes main again before
// the next update(), its sounds are kept and the removal is cancelled.
void QXSoundPlayer::handleChangeInMainBackdrop(ZKIdentifier const& backdrop, bool isMain)
{
    if (!isMain)
    {
        mBackdropToRemove = backdrop;
        return;
    }
    if (backdrop != mBackdropToRemove)
    {
        if (mBackdropToRemove.isValid())
        {
            // When a different backdrop takes over, the old one goes at once instead of at the
            // next update(), so its sets are released before the new ones are cached.
            handleRemovingBackdrop(mBackdropToRemove);
        }
        if (ZKSoundSetManager* const sets = mSound.getSoundSetManager())
        {
            sets->cacheSoundsInSoundSetGroup(backdrop);
        }
        // Must be set before the dispatch below: handleSoundBanksPrecached() does nothing if it
        // finds no waiting backdrop.
        mBackdropWaitingForBanks = backdrop;
        // A backdrop whose banks are all in already (or that names none) is told so at once: no
        // load would end with the message its emitters and the music's focus wait for.
        if (mSound.precachingDone())
        {
            getMessageHandler().dispatchMessage(ZKUMessage(ZKUMsg::SoundBanksPrecached));
        }
    }
    mBackdropToRemove = ZKIdentifier();
}

// Switches on the waiting backdrop's emitters once. Further messages of this type find the
// identifier cleared and change nothing.
void QXSoundPlayer::handleSoundBanksPrecached()
{
    if (mBackdropWaitingForBanks.isValid())
    {
        mEmitters.setEmitterGroupActive(mBackdropWaitingForBanks, true);
        mBackdropWaitingForBanks = ZKIdentifier();
    }
}

void QXSoundPlayer::handleRemovingBackdrop(ZKIdentifier const& backdrop)
{
    // The emitters are silenced before the sound sets they draw on are removed, and their group is
    // dropped last.
    mEmitters.setEmitterGroupActive(backdrop, false);
    if (ZKSoundSetManager* const sets = mSound.getSoundSetManager())
    {
        sets->removeSoundSetGroup(backdrop);
    }
    mEmitters.removeEmitterGroup(backdrop);
}

void QXSoundPlayer::handleSettingFullyLoaded()
{
    static ZKStringToken const stopLoadScreenMusic("Stop_Music_LoadScreen");
    // Sent before the possible disabling at the end, while the sound manager still takes requests.
    mSound.play2DSound(stopLoadScreenMusic, false);
    if (ZKURefCountedConstPtr<IZKPropertyMap> const setting = mCurrentSetting.getSettingData())
    {
        mSettingMusicPackages = setting->getPropertyVector(kMusicPackageNameListToken, nullptr);
        activateSettingMusicPackages();
    }
    if (mSettingIsSilent)
    {
        mSound.disableSoundManager(true);
    }
}

void QXSoundPlayer::activateSettingMusicPackages()
{
    // Null when the setting names no packages. Elements that hold no ZKIdentifier are passed over.
    if (!mSettingMusicPackages)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *mSettingMusicPackages)
    {
        if (auto const* const name =
                element.value != nullptr ? element.value->tryGet<ZKIdentifier>() : nullptr)
        {
            mMusic.activateMusicPackage(*name);
        }
    }
}
