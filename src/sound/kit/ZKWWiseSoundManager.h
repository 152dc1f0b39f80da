#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeString.h"
#include "sound/ZKSoundManager.h"
#include "sound/kit/WwiseEffectRegisterData.h"
#include "sound/kit/ZKWWiseSoundBankManager.h"
#include "soundkit/AkTypes.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class IZKErrorHandler;
class IZKPropertyMap;
class IZKUGUIDGenerator;
class IZKUMessageHandler;
class IZKUTimekeeper;
class ZKWWiseIDMapper;
class ZKWWiseLowLevelIO;

// The sound manager over the sound kit: reads "Config/Sound/SoundManagerConfig.xml", starts and
// stops the kit, owns the bank manager and the kit's low-level I/O object, posts events on the kit's
// game objects, keeps the listener, renders at most once per 1/30 s of frame time and precaches one
// bank per frame. Names reach the kit through a wide buffer on the stack, so a post allocates
// nothing. A start-up that fails half-way leaves a manager whose calls do nothing and whose
// shut-down is safe. The console variant supplies the platform's hooks.
class ZKWWiseSoundManager : public ZKSoundManager
{
public:
    static constexpr unsigned int kNameCapacity = 256;
    static constexpr AkGameObjectID k2DGameObject = 2;
    static constexpr AkGameObjectID kAllGameObjects = 0xFFFFFFFF;
    static constexpr float kRenderInterval = 0.03333f;
    static constexpr eAllocBucket kAllocBucketKit = static_cast<eAllocBucket>(54);
    // The kit's own memory (its banks) and its second memory area (the stream buffers), through the
    // memory hooks.
    static constexpr eAllocBucket kAllocBucketKitMemory = static_cast<eAllocBucket>(55);
    static constexpr eAllocBucket kAllocBucketKitMEM2 = static_cast<eAllocBucket>(56);
    using EffectList = std::vector<WwiseEffectRegisterData, ZKAllocator<WwiseEffectRegisterData, static_cast<eAllocBucket>(50)>>;

    ZKWWiseSoundManager(IZKUMessageHandler& bus, IZKUGUIDGenerator& guids, IZKUResourceManager& resourceManager,
                        IZKUTimekeeper const& timekeeper);
    ~ZKWWiseSoundManager() override;

    void update() override;
    bool startup(IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem, WALWindow* window) override;
    void shutdown() override;
    void play2DSound(ZKStringToken const& name, bool renderNow) override;
    void play2DSoundAndNotify(ZKStringToken const& name, ZKUMessage* message) override;
    void play3DSound(unsigned long eventId, unsigned int guid) override;
    void play3DSound(unsigned long eventId, ZKUVector3 const& position, ZKUVector3 const& direction) override;
    void play3DSound(unsigned long eventId, ZKUVector3 const& position, ZKUVector3 const& direction,
                     ZKStringToken const& property, float value) override;
    void play3DSoundAndNotify(unsigned long eventId, ZKUVector3 const& position, ZKUVector3 const& direction,
                              ZKUMessage* message) override;
    void play3DSound(ZKStringToken const& name, unsigned int guid) override;
    void play3DSound(ZKStringToken const& name, ZKUVector3 const& position, ZKUVector3 const& direction) override;
    void play3DSound(ZKStringToken const& name, ZKUVector3 const& position, ZKUVector3 const& direction,
                     ZKStringToken const& property, float value) override;
    void play3DSoundAndNotify(ZKStringToken const& name, ZKUVector3 const& position, ZKUVector3 const& direction,
                              ZKUMessage* message) override;
    void update3DSound(unsigned int guid, ZKUVector3 const& position, ZKUVector3 const& direction) override;
    void pauseAllSounds(bool pause) override;
    void stopAllSounds() override;
    void fadeOffSoundsBeforeLoad() override;
    void muteAllSounds(bool mute) override;
    void muteMusic(bool mute) override;
    void setGlobalVolumeLevel(float level) override;
    void triggerGlobalSoundEvent(ZKStringToken const& token) override;
    void setListenerPosition(ZKUVector3 const& position) override;
    void setListenerOrientation(ZKUVector3 const& front, ZKUVector3 const& top) override;
    void setSoundOcclusionValues(unsigned int guid, unsigned int listener, float occlusion,
                                 float obstruction) override;
    void setEnvironmentEffect(unsigned int guid, ZKStringToken const& environment, float value) override;
    void turnOffEnvironmentEffects(unsigned int guid) override;
    using ZKSoundManager::setSoundProperty;
    void setSoundProperty(ZKStringToken const& name, float value) override;
    void setSoundProperty(ZKStringToken const& name, ZKStringToken const& value) override;
    void setSoundProperty(ZKStringToken const& name, float value, unsigned int guid) override;
    void setSoundProperty(ZKStringToken const& name, ZKStringToken const& value, unsigned int guid) override;
    void preCacheSounds(BankNames const& names) override;
    void clearCacheOfSounds(BankNames const& names) override;
    bool precachingDone() override { return mPrecacheQueue.empty(); }

    // The console's hooks.
    virtual void registerForceFeedbackForInputDevice(int inputDevice, unsigned long gameObject) = 0;
    virtual void unregisterForceFeedbackForInputDevice(int inputDevice) = 0;
    virtual ZKWWiseLowLevelIO* createLowLevelSoundIOSystem(IZKUResourceManager& resourceManager,
                                                           IZKUFileSystem& fileSystem) = 0;
    virtual void getEnvironmentEffectNamePrefix(ZKUnicodeString& out) = 0;
    virtual void populateWWiseEffectList(EffectList& list) = 0;
    virtual bool initializeCodecPlugins() = 0;
    virtual void initializeForceFeedback() = 0;
    virtual void loadPlatformDataFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> map, WALWindow* window);

    bool registerGameObjectID(unsigned long id);
    void unregisterGameObjectID(unsigned long id);
    void setRTPCParameter(ZKStringToken const& name, float value, unsigned long object);
    void setSwitchParameter(ZKStringToken const& group, ZKStringToken const& state, unsigned long object);
    void setStateParameter(ZKStringToken const& group, ZKStringToken const& state);
    // Posts the event on one game object (a rumble's motor object, too).
    virtual void play2DSound(ZKStringToken const& name, unsigned long object);
    void play3DSound(ZKStringToken const& name, unsigned long object);
    bool update3DAKSound(unsigned long object, ZKUVector3 const& position, ZKUVector3 const& direction);
    void postGlobalEvent(ZKStringToken const& token, bool renderNow);
    void postGlobalEvent(ZKUnicodeString const& kitEventName);
    ZKWWiseIDMapper* getWwiseIDMapper() const;
    static unsigned long getWwisePlayerID(int inputDevice) { return static_cast<unsigned long>(inputDevice) & 0xFF; }
    static unsigned long getListenerIDMask(int inputDevice);

    ZKUnicodeString const& getBankFilePrefix() const { return mBankFilePrefix; }
    // The prefix in 8 bits, made once at start-up for the kit's I/O thread.
    ZKString const& getBankFilePrefix8() const { return mBankFilePrefix8; }
    ZKWWiseSoundBankManager& getBankManager() { return mBankManager; }
    AkInitSettings const& getInitSettings() const { return mInitSettings; }
    AkPlatformInitSettings& getPlatformSettings() { return mPlatformSettings; }
    AkInitSettings& getInitSettings() { return mInitSettings; }
    bool isStarted() const { return mStarted; }
    // Kit event names by engine token, from "GlobalSoundEvents".
    std::map<ZKStringToken, ZKUnicodeString> const& getGlobalSoundEvents() const { return mGlobalSoundEvents; }

    // Reports go to the handler (the program's reaches the report writer and standard error); without
    // one, to standard error.
    void setErrorHandler(IZKErrorHandler* handler) { mpErrors = handler; }
    void report(std::string const& text) const;
    static std::string narrow(ZKUnicodeString const& text);
    static void widen(ZKUnicodeString const& text, wchar_t (&out)[kNameCapacity]);
    static void widen(ZKStringToken const& text, wchar_t (&out)[kNameCapacity]);

protected:
    void loadDataFromFile(ZKUnicodeString& bankListName, WALWindow* window);

private:
    // Steps 3 to 5 of start-up: kit memory, streaming and the sound engine.
    bool startKit(IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem);
    void registerPlugins();
    bool postPositional(AkUniqueID eventId, wchar_t const* name, ZKUVector3 const& position,
                        ZKUVector3 const& direction, ZKStringToken const* property, float value, ZKUMessage* message);
    AkPlayingID postEvent(AkUniqueID eventId, wchar_t const* name, AkGameObjectID object, AkCallbackFunc callback,
                          void* cookie);
    void reportMissingEvent(AkUniqueID eventId, wchar_t const* name);
    void setEnvironmentValue(ZKStringToken const& name, float value, unsigned long object);
    void readManagerData(IZKPropertyMap const& data);
    void readGlobalSoundEvents(IZKPropertyMap const& config);
    static AkVector toKit(ZKUVector3 const& v);

    IZKUResourceManager& mResourceManager;
    IZKUMessageHandler& mBus;
    ZKWWiseLowLevelIO* mpLowLevelIO = nullptr;
    ZKWWiseSoundBankManager mBankManager;
    AkListenerPosition mListener;
    float mRenderTimer = 0.0f;
    AkInitSettings mInitSettings;
    AkPlatformInitSettings mPlatformSettings;
    std::map<ZKStringToken, ZKUnicodeString> mGlobalSoundEvents;
    ZKUnicodeString mBankFilePrefix;
    ZKString mBankFilePrefix8;
    IZKUGUIDGenerator& mGUIDs;
    IZKUTimekeeper const& mTimekeeper;
    BankNames mPrecacheQueue;
    bool mListenerDirty = true;
    bool mUseSoundFrame = false;
    bool mStarted = false;
    // What start-up started of the kit, and shut-down takes down.
    struct KitStarted
    {
        bool memory = false;
        bool streams = false;
        bool engine = false;
    };
    KitStarted mKitStarted;
    IZKErrorHandler* mpErrors = nullptr;
    std::set<std::string> mMissingEvents;
};
