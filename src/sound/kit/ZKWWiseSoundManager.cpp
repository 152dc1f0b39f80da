/*
 * Drives the sound kit for the engine: it starts and stops the kit's parts, reads their settings
 * from a configuration file, posts events by name or id, and passes on listener, property and
 * environment changes. Entities are known by GUID and turned into kit object ids by the ID mapper,
 * where kNoID means there is nothing to act on. Posted events wait in the kit until RenderAudio
 * runs, either in update or at once where a caller asks for it. startup must succeed before sounds
 * can play, and shutdown takes down as much as was started.
 */
#include "sound/kit/ZKWWiseSoundManager.h"

#include "console/OS.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/memory/ZKMemory.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"
#include "sound/ZKSoundSetManager.h"
#include "sound/kit/ZKSoundResourceFactory.h"
#include "sound/kit/ZKWWiseCallbackToMessageRelay.h"
#include "sound/kit/ZKWWiseIDMapper.h"
#include "sound/kit/ZKWWiseLowLevelIO.h"
#include "sound/kit/ZKWWiseSoundBankLoader.h"
#include "sound/kit/ZKWWiseSoundBankResource.h"
#include "soundkit/AkMemoryMgr.h"
#include "soundkit/AkMusicEngine.h"
#include "soundkit/AkSoundEngine.h"
#include "soundkit/AkStreamMgr.h"

// The engine's tokens of the global events, made once when the program starts.
struct ZKWWiseSoundManagerTokens
{
    ZKStringToken pause{"PauseAllSounds"};
    ZKStringToken unpause{"UnpauseAllSounds"};
    ZKStringToken stop{"StopAllSounds"};
    ZKStringToken fade{"FadeOffSoundsBeforeLoad"};
    ZKStringToken mute{"MuteAllSounds"};
    ZKStringToken unmute{"UnmuteAllSounds"};
    ZKStringToken muteMusic{"MuteMusic"};
    ZKStringToken unmuteMusic{"UnmuteMusic"};
    ZKStringToken volume{"Global_VolumeLevel"};

    static ZKWWiseSoundManagerTokens const& get()
    {
        // Built by the first call, which the sound manager's constructor makes; later calls return
        // the same object.
        static ZKWWiseSoundManagerTokens const tokens;
        return tokens;
    }
};

// The bank manager receives *this before construction is finished, which works because its
// constructor only stores the reference. Registering the type ties the loader to mBankManager, so
// that loading a "bnk" resource ends in loadWWiseSoundBank.
ZKWWiseSoundManager::ZKWWiseSoundManager(IZKUMessageHandler& bus, IZKUGUIDGenerator& guids,
                                         IZKUResourceManager& resourceManager, IZKUTimekeeper const& timekeeper)
    : mResourceManager(resourceManager), mBus(bus), mBankManager(*this, resourceManager), mGUIDs(guids),
      mTimekeeper(timekeeper)
{
    ZKWWiseSoundManagerTokens::get();
    mResourceManager.registerResourceType(kResourceTypeBnk,
                                          new (kAllocBucketKit) ZKWWiseSoundBankLoader(&mBankManager),
                                          new (kAllocBucketKit) ZKSoundResourceFactory<ZKWWiseSoundBankResource>());
}

ZKWWiseSoundManager::~ZKWWiseSoundManager() = default;

void ZKWWiseSoundManager::report(std::string const& text) const
{
    if (mpErrors != nullptr)
    {
        mpErrors->report(text.c_str());
    }
    else
    {
        OSReport("%s\n", text.c_str());
    }
}

// Works on UTF-16 units, so an accented letter becomes one question mark and a character stored as
// a surrogate pair becomes two.
std::string ZKWWiseSoundManager::narrow(ZKUnicodeString const& text)
{
    std::string out;
    for (unsigned long i = 0; i < text.length(); ++i)
    {
        char16_t const c = text.c_str()[i];
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return out;
}

// Fills a buffer that the caller owns, so no string is allocated. A text longer than kNameCapacity
// - 1 is cut there, and the terminator is written in every case, for an empty text too.
void ZKWWiseSoundManager::widen(ZKUnicodeString const& text, wchar_t (&out)[kNameCapacity])
{
    unsigned long const n = std::min<unsigned long>(text.length(), kNameCapacity - 1);
    for (unsigned long i = 0; i < n; ++i)
    {
        out[i] = static_cast<wchar_t>(text.c_str()[i]);
    }
    out[n] = 0;
}

void ZKWWiseSoundManager::widen(ZKStringToken const& text, wchar_t (&out)[kNameCapacity])
{
    char const* const in = text.getStr().c_str();
    unsigned long const n = std::min<unsigned long>(text.length(), kNameCapacity - 1);
    for (unsigned long i = 0; i < n; ++i)
    {
        // Without the step through unsigned char, bytes from 0x80 up would be sign-extended where
        // char is signed.
        out[i] = static_cast<wchar_t>(static_cast<unsigned char>(in[i]));
    }
    out[n] = 0;
}

// The z axis points the other way in the kit, so (1, 2, 3) becomes (1, 2, -3). Positions,
// directions and the listener's vectors must all pass through here, or they would no longer agree
// with each other.
AkVector ZKWWiseSoundManager::toKit(ZKUVector3 const& v)
{
    return AkVector{v.x, v.y, -v.z};
}

unsigned long ZKWWiseSoundManager::getListenerIDMask(int inputDevice)
{
    // Keeps the low six bits of the device number: 3 gives the mask 8, 40 gives 0, and 64 wraps to
    // shift 0 and gives 1. The test below keeps the shift under 32, since shifting a 32-bit value
    // by its width or more is undefined.
    unsigned long const shift = static_cast<unsigned long>(inputDevice) & 63;
    return shift < 32 ? 1ul << shift : 0;
}

ZKWWiseIDMapper* ZKWWiseSoundManager::getWwiseIDMapper() const
{
    return ZKWWiseIDMapper::getWWiseIDMapper();
}

// ---- the kit's memory hooks: its own memory and the second memory area's, through the engine's
// allocator, whose lock covers the kit's threads.

void* AK::AllocHook(std::size_t size)
{
    // The two memory areas differ here only in their bucket; freeing needs just the block.
    return zkAllocateMemory(static_cast<unsigned long>(size), ZKWWiseSoundManager::kAllocBucketKitMemory);
}

void AK::FreeHook(void* block)
{
    if (block != nullptr)
    {
        zkDeallocateMemory(block);
    }
}

void* AK::AllocMEM2Hook(std::size_t size)
{
    return zkAllocateMemory(static_cast<unsigned long>(size), ZKWWiseSoundManager::kAllocBucketKitMEM2);
}

void AK::FreeMEM2Hook(void* block)
{
    if (block != nullptr)
    {
        zkDeallocateMemory(block);
    }
}

// ---- configuration

void ZKWWiseSoundManager::loadDataFromFile(ZKUnicodeString& bankListName, WALWindow* window)
{
    // Cleared first, so that an early return leaves an empty name, which initSoundBankManager
    // treats as a list without banks.
    bankListName = ZKUnicodeString(u"");
    ZKURefCountedPtr<IZKPropertyMap> const config = mResourceManager.loadTyped<IZKPropertyMap>(
        ZKUResourceName(u"Config/Sound/SoundManagerConfig.xml"), true, kResourceTypePMap);
    if (!config)
    {
        report("Sound manager configuration Config/Sound/SoundManagerConfig.xml could not be read");
        return;
    }
    if (ZKURefCountedPtr<IZKPropertyMap> const data = config->getPropertyMap(kWWiseSoundManagerDataToken, nullptr))
    {
        readManagerData(*data);
        if (ZKUnicodeString const* const name = data->getPropertyPointerConst<ZKUnicodeString>(kSoundBanksFileNameToken))
        {
            bankListName = *name;
        }
    }
    if (ZKURefCountedPtr<IZKPropertyMap> const platform = config->getPropertyMap(kPlatformSoundInitDataToken, nullptr))
    {
        loadPlatformDataFromPropertyMap(platform, window);
    }
    if (ZKURefCountedPtr<IZKPropertyVector> const crucial = config->getPropertyVector(kCrucialSoundBanksToken, nullptr))
    {
        // These are bank names, not logical names: loadAllCrucialSoundBanks passes them on without
        // a look into the bank list, so they can load even when that list could not be read.
        BankNames banks;
        for (unsigned long i = 0; i < crucial->size(); ++i)
        {
            ZKPropertyValue const* const value = (*crucial)[i];
            ZKStringToken const* const bank = value != nullptr ? value->tryGet<ZKStringToken>() : nullptr;
            if (bank != nullptr && !bank->empty())
            {
                banks.push_back(*bank);
            }
        }
        mBankManager.setCrucialBanks(banks);
    }
    readGlobalSoundEvents(*config);
}

void ZKWWiseSoundManager::readManagerData(IZKPropertyMap const& data)
{
    if (ZKUnicodeString const* const prefix = data.getPropertyPointerConst<ZKUnicodeString>(kSoundBankFilePrefixToken))
    {
        mBankFilePrefix = *prefix;
        mBankFilePrefix8 = ZKString(narrow(*prefix).c_str());
    }
    // A missing key leaves this setting as it is, whereas on the next line a missing key turns
    // load timing off.
    mUseSoundFrame = data.getBool(kUseSoundFrameToken, mUseSoundFrame);
    mBankManager.setLogLoadTimes(data.getBool(kLogSoundLoadTimesToken, false));
    if (float const* const pool = data.getPropertyPointerConst<float>(kDefaultSoundPoolSizeInMBToken))
    {
        // Megabytes to bytes, fractions allowed: 1.5 gives 1572864. Without the key the kit's
        // default stays, as with the other settings below.
        mInitSettings.uDefaultPoolSize = static_cast<u32>(*pool * 1024.0f * 1024.0f);
    }
    if (float const* const queue = data.getPropertyPointerConst<float>(kCommandQueueSizeInKBToken))
    {
        mInitSettings.uCommandQueueSize = static_cast<u32>(*queue * 1024.0f);
    }
    if (int const* const paths = data.getPropertyPointerConst<int>(kMaxPositioningPathsToken))
    {
        mInitSettings.uMaxNumPaths = static_cast<u32>(*paths);
    }
    if (int const* const transitions = data.getPropertyPointerConst<int>(kMaxNumOfTransitionsToken))
    {
        mInitSettings.uMaxNumTransitions = static_cast<u32>(*transitions);
    }
}

void ZKWWiseSoundManager::readGlobalSoundEvents(IZKPropertyMap const& config)
{
    ZKURefCountedPtr<IZKPropertyVector> const events = config.getPropertyVector(kGlobalSoundEventsToken, nullptr);
    for (unsigned long i = 0; events && i < events->size(); ++i)
    {
        ZKPropertyValue const* const value = (*events)[i];
        auto const* const pair = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyPair>>() : nullptr;
        if (pair == nullptr || !*pair || (*pair)->first() == nullptr || (*pair)->second() == nullptr)
        {
            continue;
        }
        ZKStringToken const* const key = (*pair)->first()->tryGet<ZKStringToken>();
        // The kit's event name may be stored as a string or as a token. For a token, name points
        // into the token's own string, so it is used only while the property value is alive.
        ZKString const* name = (*pair)->second()->tryGet<ZKString>();
        if (ZKStringToken const* const token = (*pair)->second()->tryGet<ZKStringToken>())
        {
            name = &token->getStr();
        }
        if (key == nullptr || name == nullptr || key->empty() || name->length() == 0)
        {
            continue;
        }
        ZKUnicodeString wide(u"");
        for (char const* c = name->c_str(); *c != 0; ++c)
        {
            wide.append(static_cast<char16_t>(static_cast<unsigned char>(*c)));
        }
        // A key listed twice keeps its last event. postGlobalEvent looks events up in this map.
        mGlobalSoundEvents[*key] = wide;
    }
}

void ZKWWiseSoundManager::loadPlatformDataFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> map, WALWindow*)
{
    if (float const* const pool = map->getPropertyPointerConst<float>(kLowerEngineDefaultSoundPoolSizeInMBToken))
    {
        mPlatformSettings.uLEngineDefaultPoolSize = static_cast<u32>(*pool * 1024.0f * 1024.0f);
    }
}

// ---- start-up and shut-down

// A start-up that fails half-way takes down what it started, so that every later call finds no kit
// and does nothing, and shut-down stays safe.
bool ZKWWiseSoundManager::startup(IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem, WALWindow* window)
{
    // These calls fill the settings with the kit's defaults, so they must come before the
    // configuration, which then overwrites single fields.
    AK::SoundEngine::GetDefaultInitSettings(mInitSettings);
    AK::SoundEngine::GetDefaultPlatformInitSettings(mPlatformSettings);
    ZKUnicodeString bankListName;
    loadDataFromFile(bankListName, window);
    if (!startKit(resourceManager, fileSystem))
    {
        shutdown();
        return false;
    }
    initializeForceFeedback();
    registerPlugins();
    initializeCodecPlugins();
    AkMusicSettings music;
    AK::MusicEngine::GetDefaultInitSettings(music);
    AK::MusicEngine::Init(&music);
    // The result is not checked: a bad bank list is reported and leaves logical names unresolved,
    // but start-up goes on and crucial banks can still load.
    mBankManager.initSoundBankManager(bankListName);
    // The first call is true in every case, so what can fail here is registering the object that
    // 2-D sounds are posted on.
    if (!mBankManager.loadAllCrucialSoundBanks() || !registerGameObjectID(k2DGameObject))
    {
        report("Sound: the 2-D game object could not be registered; the sound manager stays silent");
        shutdown();
        return false;
    }
    getWwiseIDMapper()->startup(this);
    mListener = AkListenerPosition{};
    setSoundSetManager(new (kAllocBucketKit) ZKSoundSetManager(*this));
    // From here on a refused event is reported, and shutdown also stops the ID mapper that was
    // started above.
    mStarted = true;
    // Sends the level held so far to the kit, which has only just started and does not have it
    // yet.
    setGlobalVolumeLevel(getGlobalVolumeLevel());
    return true;
}

// Brings the parts up in the order in which they rest on each other: memory pools, stream manager,
// streaming device, sound engine. A flag in mKitStarted is set right after its part succeeds, so
// that after a failure the caller's shutdown ends those parts and no others.
bool ZKWWiseSoundManager::startKit(IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem)
{
    AkMemSettings memory;
    memory.uMaxNumPools = 50;
    if (AK::MemoryMgr::Init(&memory) != AK_Success)
    {
        report("Sound: the kit's memory pools could not be set up");
        return false;
    }
    mKitStarted.memory = true;
    mpLowLevelIO = createLowLevelSoundIOSystem(resourceManager, fileSystem);
    AkStreamMgrSettings streamSettings;
    AK::StreamMgr::GetDefaultSettings(streamSettings);
    if (mpLowLevelIO == nullptr || mpLowLevelIO->Init() != AK_Success ||
        AK::StreamMgr::Create(streamSettings) == nullptr)
    {
        report("Sound: the kit's stream manager could not be created");
        return false;
    }
    mKitStarted.streams = true;
    AkDeviceSettings device;
    AK::StreamMgr::GetDefaultDeviceSettings(device);
    // The kit asks the resolver to turn a name into an open file, so it must be set before the
    // first bank is loaded.
    AK::StreamMgr::SetFileLocationResolver(mpLowLevelIO);
    if (mpLowLevelIO->SetDevice(device) != AK_Success)
    {
        report("Sound: the kit's streaming device could not be created");
        return false;
    }
    if (AK::SoundEngine::Init(&mInitSettings, &mPlatformSettings) != AK_Success)
    {
        report("Sound: the kit's sound engine could not be started");
        return false;
    }
    mKitStarted.engine = true;
    return true;
}

void ZKWWiseSoundManager::registerPlugins()
{
    // The list starts with the silence source, and populateWWiseEffectList may add to it.
    // Registration runs ahead of the crucial banks, whose sounds may need these plug-ins.
    EffectList effects;
    effects.emplace_back();
    effects.back().setValues("SRC SILENCE", AkPluginTypeSource, 101, nullptr, nullptr);
    populateWWiseEffectList(effects);
    for (WwiseEffectRegisterData const& effect : effects)
    {
        AK::SoundEngine::RegisterPlugin(effect.type, 0, static_cast<AkUInt32>(effect.id), effect.create,
                                        effect.createParams);
    }
}

// Ends the parts in the reverse of their starting order and goes by the flags, so it serves a
// finished start-up, one that failed half-way, and a second call, which finds nothing left to do.
void ZKWWiseSoundManager::shutdown()
{
    if (mKitStarted.engine)
    {
        // The mapper is started late in startup, so after an earlier failure there is none to
        // stop.
        if (mStarted)
        {
            getWwiseIDMapper()->shutdown();
        }
        AK::SoundEngine::UnregisterAllGameObj();
        // Must come before the engine ends, because destroying a bank resource calls into the kit
        // to unload the bank.
        mBankManager.removeAllSoundBanks();
        AK::MusicEngine::Term();
        AK::SoundEngine::Term();
    }
    if (mpLowLevelIO != nullptr)
    {
        // By now the engine has ended and no longer reads through this object. The device goes
        // before the stream manager it was created in.
        mpLowLevelIO->Term();
        delete mpLowLevelIO;
        mpLowLevelIO = nullptr;
    }
    if (AK::IAkStreamMgr* const streams = AK::IAkStreamMgr::Get(); streams != nullptr && mKitStarted.streams)
    {
        streams->Destroy();
    }
    if (mKitStarted.memory)
    {
        AK::MemoryMgr::Term();
    }
    mKitStarted = KitStarted{};
    mStarted = false;
}

// ---- every frame

void ZKWWiseSoundManager::update()
{
    float const dt = mTimekeeper.getFrameDeltaInSeconds();
    ZKSoundManager::update();
    // Loading one bank per update spreads the cost over frames: three queued names take three
    // updates, and the third sends the message. Names queued meanwhile put the message off. It
    // says that the queue has run empty, not that each bank was loaded.
    if (!mPrecacheQueue.empty())
    {
        // Copied out first, because the erase destroys the front element.
        BankNames const one{mPrecacheQueue.front()};
        mPrecacheQueue.erase(mPrecacheQueue.begin());
        mBankManager.loadSoundBanks(one);
        if (mPrecacheQueue.empty())
        {
            mBus.dispatchMessage(ZKUMessage(ZKUMsg::SoundBanksPrecached));
        }
    }
    // The timer restarts from zero and drops what went over, so render passes are more than
    // kRenderInterval apart. With frames half an interval long the sums are 0.5, 1.0 and 1.5
    // intervals, and the third frame renders, as the test is strict.
    mRenderTimer += dt;
    if (mRenderTimer > kRenderInterval)
    {
        // Moves made since the last pass go out as one, right before the render that uses them.
        if (mListenerDirty)
        {
            AK::SoundEngine::SetListenerPosition(mListener, 0);
            mListenerDirty = false;
        }
        AK::SoundEngine::RenderAudio();
        mRenderTimer = 0.0f;
    }
}

// ---- posting

AkPlayingID ZKWWiseSoundManager::postEvent(AkUniqueID eventId, wchar_t const* name, AkGameObjectID object,
                                           AkCallbackFunc callback, void* cookie)
{
    // The kit calls back only for the flags given, here once at the end of the event. If name is
    // set it decides and eventId is not used for posting, which is why callers with a name pass 0.
    AkUInt32 const flags = callback != nullptr ? AK_EndOfEvent : 0;
    AkPlayingID const playing = name != nullptr ? AK::SoundEngine::PostEvent(name, object, flags, callback, cookie)
                                                : AK::SoundEngine::PostEvent(eventId, object, flags, callback, cookie);
    // Refusals are reported only once start-up has finished; the caller gets AK_INVALID_PLAYING_ID
    // either way.
    if (playing == AK_INVALID_PLAYING_ID && mStarted)
    {
        reportMissingEvent(eventId, name);
    }
    return playing;
}

// The objects posted on are all registered, so a refusal means no loaded bank holds the event; said
// once per event, as it is played again and again.
void ZKWWiseSoundManager::reportMissingEvent(AkUniqueID eventId, wchar_t const* name)
{
    std::string label = name == nullptr ? std::to_string(eventId) : std::string();
    for (wchar_t const* c = name; c != nullptr && *c != L'\0'; ++c)
    {
        label.push_back(*c < 0x80 ? static_cast<char>(*c) : '?');
    }
    // insert tells whether the label is new. An event posted both by name and by id counts as two,
    // as its labels differ.
    if (mMissingEvents.insert(label).second)
    {
        report("Sound: no loaded bank holds the event " + label + "; it plays nothing");
    }
}

void ZKWWiseSoundManager::play2DSound(ZKStringToken const& name, bool renderNow)
{
    if (isDisabled())
    {
        return;
    }
    wchar_t wide[kNameCapacity];
    widen(name, wide);
    postEvent(0, wide, k2DGameObject, nullptr, nullptr);
    // The event is only queued until the kit renders; this starts it now and not at the next pass
    // in update.
    if (renderNow)
    {
        AK::SoundEngine::RenderAudio();
    }
}

void ZKWWiseSoundManager::play2DSoundAndNotify(ZKStringToken const& name, ZKUMessage* message)
{
    // The message travels as the callback's cookie until the event ends, so it must live that
    // long. Without one the call returns before anything is played.
    if (message == nullptr)
    {
        return;
    }
    wchar_t wide[kNameCapacity];
    widen(name, wide);
    // Disabled or refused, the message still goes out at once: a waiter must always hear.
    if (isDisabled() ||
        postEvent(0, wide, k2DGameObject, &ZKWWiseCallbackToMessageRelay::soundToMessageRelayCallback, message) ==
            AK_INVALID_PLAYING_ID)
    {
        ZKWWiseCallbackToMessageRelay::soundToMessageRelayCallbackResponse(message);
    }
}

void ZKWWiseSoundManager::play3DSound(unsigned long eventId, unsigned int guid)
{
    if (isDisabled())
    {
        return;
    }
    unsigned long const object = getWwiseIDMapper()->getWWiseIDForGUID(guid);
    // No kit object for this GUID means no place to play from, so the call ends without a sound or
    // a report.
    if (object != ZKWWiseIDMapper::kNoID)
    {
        postEvent(static_cast<AkUniqueID>(eventId), nullptr, static_cast<AkGameObjectID>(object), nullptr, nullptr);
    }
}

void ZKWWiseSoundManager::play3DSound(ZKStringToken const& name, unsigned int guid)
{
    if (isDisabled())
    {
        return;
    }
    unsigned long const object = getWwiseIDMapper()->getWWiseIDForGUID(guid);
    if (object != ZKWWiseIDMapper::kNoID)
    {
        wchar_t wide[kNameCapacity];
        widen(name, wide);
        postEvent(0, wide, static_cast<AkGameObjectID>(object), nullptr, nullptr);
    }
}

// Plays a sound that belongs to no entity: it takes an object id from the mapper, sets the
// property and the position on it, and posts the event there. On each failing path the message is
// answered at once, so that a waiter is not left hanging; otherwise the answer comes from the
// callback when the event ends.
bool ZKWWiseSoundManager::postPositional(AkUniqueID eventId, wchar_t const* name, ZKUVector3 const& position,
                                         ZKUVector3 const& direction, ZKStringToken const* property, float value,
                                         ZKUMessage* message)
{
    if (isDisabled())
    {
        ZKWWiseCallbackToMessageRelay::soundToMessageRelayCallbackResponse(message);
        return false;
    }
    ZKWWiseIDMapper* const mapper = getWwiseIDMapper();
    unsigned long const object = mapper->getWWiseIDForNonEntitySound();
    if (object == ZKWWiseIDMapper::kNoID)
    {
        ZKWWiseCallbackToMessageRelay::soundToMessageRelayCallbackResponse(message);
        return false;
    }
    // Property and position are set before the post, so that the sound starts with them in place.
    if (property != nullptr)
    {
        wchar_t wide[kNameCapacity];
        widen(*property, wide);
        AK::SoundEngine::SetRTPCValue(wide, value, static_cast<AkGameObjectID>(object));
    }
    update3DAKSound(object, position, direction);
    // An event takes one callback: the relay if a message waits for the end, otherwise the
    // mapper's completion callback.
    AkCallbackFunc const callback = message != nullptr ? &ZKWWiseCallbackToMessageRelay::soundToMessageRelayCallback
                                                       : &ZKWWiseIDMapper::nonEntity3DSoundCompletionCallback;
    if (postEvent(eventId, name, static_cast<AkGameObjectID>(object), callback, message) == AK_INVALID_PLAYING_ID)
    {
        ZKWWiseCallbackToMessageRelay::soundToMessageRelayCallbackResponse(message);
        // No end-of-event callback follows a refused post, so the mapper is told here that the
        // object is finished with.
        ZKWWiseIDMapper::nonEntity3DSoundCompletionCallbackResponse(object);
        return false;
    }
    return true;
}

void ZKWWiseSoundManager::play3DSound(unsigned long eventId, ZKUVector3 const& position, ZKUVector3 const& direction)
{
    postPositional(static_cast<AkUniqueID>(eventId), nullptr, position, direction, nullptr, 0.0f, nullptr);
}

void ZKWWiseSoundManager::play3DSound(unsigned long eventId, ZKUVector3 const& position, ZKUVector3 const& direction,
                                      ZKStringToken const& property, float value)
{
    postPositional(static_cast<AkUniqueID>(eventId), nullptr, position, direction, &property, value, nullptr);
}

void ZKWWiseSoundManager::play3DSoundAndNotify(unsigned long eventId, ZKUVector3 const& position,
                                               ZKUVector3 const& direction, ZKUMessage* message)
{
    postPositional(static_cast<AkUniqueID>(eventId), nullptr, position, direction, nullptr, 0.0f, message);
}

void ZKWWiseSoundManager::play3DSound(ZKStringToken const& name, ZKUVector3 const& position,
                                      ZKUVector3 const& direction)
{
    wchar_t wide[kNameCapacity];
    widen(name, wide);
    postPositional(0, wide, position, direction, nullptr, 0.0f, nullptr);
}

void ZKWWiseSoundManager::play3DSound(ZKStringToken const& name, ZKUVector3 const& position,
                                      ZKUVector3 const& direction, ZKStringToken const& property, float value)
{
    wchar_t wide[kNameCapacity];
    widen(name, wide);
    postPositional(0, wide, position, direction, &property, value, nullptr);
}

void ZKWWiseSoundManager::play3DSoundAndNotify(ZKStringToken const& name, ZKUVector3 const& position,
                                               ZKUVector3 const& direction, ZKUMessage* message)
{
    wchar_t wide[kNameCapacity];
    widen(name, wide);
    postPositional(0, wide, position, direction, nullptr, 0.0f, message);
}

void ZKWWiseSoundManager::play2DSound(ZKStringToken const& name, unsigned long object)
{
    wchar_t wide[kNameCapacity];
    widen(name, wide);
    postEvent(0, wide, static_cast<AkGameObjectID>(object), nullptr, nullptr);
}

void ZKWWiseSoundManager::play3DSound(ZKStringToken const& name, unsigned long object)
{
    if (object != ZKWWiseIDMapper::kNoID)
    {
        play2DSound(name, object);
    }
}

bool ZKWWiseSoundManager::update3DAKSound(unsigned long object, ZKUVector3 const& position,
                                          ZKUVector3 const& direction)
{
    // Callers rely on this test: update3DSound passes on the mapper's answer for a GUID without
    // looking at it.
    if (object == ZKWWiseIDMapper::kNoID)
    {
        return false;
    }
    AkSoundPosition const place{toKit(position), toKit(direction)};
    return AK::SoundEngine::SetPosition(static_cast<AkGameObjectID>(object), place, 0xFFFFFFFF) == AK_Success;
}

void ZKWWiseSoundManager::update3DSound(unsigned int guid, ZKUVector3 const& position, ZKUVector3 const& direction)
{
    update3DAKSound(getWwiseIDMapper()->getWWiseIDForGUID(guid), position, direction);
}

// ---- global events

void ZKWWiseSoundManager::postGlobalEvent(ZKStringToken const& token, bool renderNow)
{
    // A token for which the configuration names no event is ignored without a report.
    auto const found = mGlobalSoundEvents.find(token);
    if (found == mGlobalSoundEvents.end())
    {
        return;
    }
    postGlobalEvent(found->second);
    if (renderNow)
    {
        AK::SoundEngine::RenderAudio();
    }
}

void ZKWWiseSoundManager::postGlobalEvent(ZKUnicodeString const& kitEventName)
{
    wchar_t wide[kNameCapacity];
    widen(kitEventName, wide);
    postEvent(0, wide, kAllGameObjects, nullptr, nullptr);
}

void ZKWWiseSoundManager::pauseAllSounds(bool pause)
{
    ZKWWiseSoundManagerTokens const& tokens = ZKWWiseSoundManagerTokens::get();
    // Pausing is rendered at once; unpausing waits for the next render pass in update.
    postGlobalEvent(pause ? tokens.pause : tokens.unpause, pause);
}

void ZKWWiseSoundManager::stopAllSounds()
{
    postGlobalEvent(ZKWWiseSoundManagerTokens::get().stop, true);
}

void ZKWWiseSoundManager::fadeOffSoundsBeforeLoad()
{
    postGlobalEvent(ZKWWiseSoundManagerTokens::get().fade, true);
}

void ZKWWiseSoundManager::muteAllSounds(bool mute)
{
    ZKWWiseSoundManagerTokens const& tokens = ZKWWiseSoundManagerTokens::get();
    postGlobalEvent(mute ? tokens.mute : tokens.unmute, true);
}

void ZKWWiseSoundManager::muteMusic(bool mute)
{
    ZKSoundManager::muteMusic(mute);
    ZKWWiseSoundManagerTokens const& tokens = ZKWWiseSoundManagerTokens::get();
    postGlobalEvent(mute ? tokens.muteMusic : tokens.unmuteMusic, true);
}

void ZKWWiseSoundManager::triggerGlobalSoundEvent(ZKStringToken const& token)
{
    postGlobalEvent(token, false);
}

void ZKWWiseSoundManager::setGlobalVolumeLevel(float level)
{
    ZKSoundManager::setGlobalVolumeLevel(level);
    // Sends the level that the base class holds after the call, not the argument, scaled by 100:
    // 0.5 goes out as 50.
    setSoundProperty(ZKWWiseSoundManagerTokens::get().volume, 100.0f * getGlobalVolumeLevel());
}

// ---- listener, environments, properties

void ZKWWiseSoundManager::setListenerPosition(ZKUVector3 const& position)
{
    ZKSoundManager::setListenerPosition(position);
    mListener.Position = toKit(position);
    // Only marks the change. Position and orientation share this flag and go to the kit together
    // at the next render pass.
    mListenerDirty = true;
}

void ZKWWiseSoundManager::setListenerOrientation(ZKUVector3 const& front, ZKUVector3 const& top)
{
    mListener.OrientationFront = toKit(front);
    mListener.OrientationTop = toKit(top);
    mListenerDirty = true;
}

void ZKWWiseSoundManager::setSoundOcclusionValues(unsigned int guid, unsigned int listener, float occlusion,
                                                  float obstruction)
{
    unsigned long const object = getWwiseIDMapper()->getWWiseIDForGUID(guid);
    if (object != ZKWWiseIDMapper::kNoID)
    {
        // The kit takes obstruction before occlusion, the reverse of this method's parameters.
        AK::SoundEngine::SetObjectObstructionAndOcclusion(static_cast<AkGameObjectID>(object), listener, obstruction,
                                                          occlusion);
    }
}

void ZKWWiseSoundManager::setEnvironmentEffect(unsigned int guid, ZKStringToken const& environment, float value)
{
    if (isDisabled() || environment.empty())
    {
        return;
    }
    unsigned long const object = getWwiseIDMapper()->getWWiseIDForGUID(guid);
    if (object != ZKWWiseIDMapper::kNoID)
    {
        setEnvironmentValue(environment, value, object);
    }
}

void ZKWWiseSoundManager::setEnvironmentValue(ZKStringToken const& name, float value, unsigned long object)
{
    ZKUnicodeString kitName;
    // The kit knows an environment by an id hashed from its full name, so the prefix must be in
    // front before GetIDFromString is called.
    getEnvironmentEffectNamePrefix(kitName);
    for (char const* c = name.getStr().c_str(); *c != 0; ++c)
    {
        kitName.append(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    }
    wchar_t wide[kNameCapacity];
    widen(kitName, wide);
    AkEnvironmentValue const send{AK::SoundEngine::GetIDFromString(wide), value};
    // The environment itself is set to full volume, which leaves the object's own send value to
    // decide how strong the effect is.
    AK::SoundEngine::SetEnvironmentVolume(send.EnvID, 1.0f);
    // The list given replaces the object's former one, so with a single entry the object is in one
    // environment at a time; a second call does not add to the first.
    AK::SoundEngine::SetGameObjectEnvironmentsValues(static_cast<AkGameObjectID>(object), &send, 1);
}

void ZKWWiseSoundManager::turnOffEnvironmentEffects(unsigned int guid)
{
    if (isDisabled())
    {
        return;
    }
    unsigned long const object = getWwiseIDMapper()->getWWiseIDForGUID(guid);
    if (object != ZKWWiseIDMapper::kNoID)
    {
        // An empty list takes the object out of its environments.
        AK::SoundEngine::SetGameObjectEnvironmentsValues(static_cast<AkGameObjectID>(object), nullptr, 0);
    }
}

void ZKWWiseSoundManager::setSoundProperty(ZKStringToken const& name, float value)
{
    setRTPCParameter(name, value, kAllGameObjects);
}

// The type of the value picks the kit call: a number sets a game parameter, a token sets a state
// for the whole kit, and a token with a GUID sets a switch on one object.
void ZKWWiseSoundManager::setSoundProperty(ZKStringToken const& name, ZKStringToken const& value)
{
    setStateParameter(name, value);
}

void ZKWWiseSoundManager::setSoundProperty(ZKStringToken const& name, float value, unsigned int guid)
{
    // GUID 0 stands for no entity. A number then goes to all game objects, whereas a token, in the
    // overload below, goes to the 2-D object alone.
    if (guid == 0)
    {
        setRTPCParameter(name, value, kAllGameObjects);
        return;
    }
    if (isDisabled())
    {
        return;
    }
    unsigned long const object = getWwiseIDMapper()->getWWiseIDForGUID(guid);
    if (object != ZKWWiseIDMapper::kNoID)
    {
        setRTPCParameter(name, value, object);
    }
}

void ZKWWiseSoundManager::setSoundProperty(ZKStringToken const& name, ZKStringToken const& value, unsigned int guid)
{
    if (isDisabled())
    {
        return;
    }
    unsigned long const object = guid == 0 ? k2DGameObject : getWwiseIDMapper()->getWWiseIDForGUID(guid);
    if (object != ZKWWiseIDMapper::kNoID)
    {
        setSwitchParameter(name, value, object);
    }
}

void ZKWWiseSoundManager::setRTPCParameter(ZKStringToken const& name, float value, unsigned long object)
{
    if (isDisabled())
    {
        return;
    }
    wchar_t wide[kNameCapacity];
    widen(name, wide);
    AK::SoundEngine::SetRTPCValue(wide, value, static_cast<AkGameObjectID>(object));
}

void ZKWWiseSoundManager::setSwitchParameter(ZKStringToken const& group, ZKStringToken const& state,
                                             unsigned long object)
{
    if (isDisabled())
    {
        return;
    }
    wchar_t wideGroup[kNameCapacity];
    wchar_t wideState[kNameCapacity];
    widen(group, wideGroup);
    widen(state, wideState);
    AK::SoundEngine::SetSwitch(wideGroup, wideState, static_cast<AkGameObjectID>(object));
}

void ZKWWiseSoundManager::setStateParameter(ZKStringToken const& group, ZKStringToken const& state)
{
    wchar_t wideGroup[kNameCapacity];
    wchar_t wideState[kNameCapacity];
    widen(group, wideGroup);
    widen(state, wideState);
    AK::SoundEngine::SetState(wideGroup, wideState);
}

bool ZKWWiseSoundManager::registerGameObjectID(unsigned long id)
{
    // The kit refuses events on an object it does not know, so an id must pass through here before
    // its first sound.
    return AK::SoundEngine::RegisterGameObj(static_cast<AkGameObjectID>(id)) == AK_Success;
}

void ZKWWiseSoundManager::unregisterGameObjectID(unsigned long id)
{
    AK::SoundEngine::UnregisterGameObj(static_cast<AkGameObjectID>(id));
}

// ---- banks

void ZKWWiseSoundManager::preCacheSounds(BankNames const& names)
{
    // Only queues; update does the loading. The names are logical ones, and a name queued twice
    // costs an update but no second load while its bank is held. An empty list adds nothing and
    // brings no message of its own.
    mPrecacheQueue.insert(mPrecacheQueue.end(), names.begin(), names.end());
}

void ZKWWiseSoundManager::clearCacheOfSounds(BankNames const& names)
{
    // Takes logical names, as preCacheSounds does. A bank with another holder stays in the kit.
    mBankManager.removeSoundBanks(names);
}
