/*
 * Puts the kit's free-function calls on top of one SoundKitEngine, which Init creates and Term
 * destroys. Calls that change the sound first render up to the clock's reading, then hand the
 * change to the engine; several also write a line to the recorder once the engine has accepted it.
 * Wide names are narrowed to 8-bit text and hashed to ids, so the calls by name end in the same
 * engine methods as the calls by id. The functions at the end choose the output, expose the engine
 * and save its loopback sound.
 */
#include "soundkit/AkSoundEngine.h"

#include "soundkit/AkStreamMgr.h"
#include "soundkit/SoundKitEngine.h"
#include "soundkit/SoundKitFaults.h"
#include "soundkit/SoundKitRecorder.h"

#include "console/OS.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>

namespace
{
// Read only by Init, so a change does not touch an engine already running.
SoundKitMixer::Output sAkSoundEngineOutput = SoundKitMixer::Output::Device;
// Sole owner of the engine; null is what "not initialised" means throughout.
std::unique_ptr<SoundKitEngine> sAkSoundEngine;
// Registered plug-ins as (type, company, id); a failed insertion is how a duplicate is noticed.
std::set<std::tuple<int, AkUInt32, AkUInt32>> sAkSoundEnginePlugins;

std::string akSoundEngineNumber(AkReal32 value)
{
    char text[32];
    // Three significant digits keep the records short: 0.12345 becomes "0.123" and 1.0 becomes
    // "1".
    std::snprintf(text, sizeof text, "%.3g", double(value));
    return text;
}

// The kit's audio runs on between the game's calls: what is due by the clock's reading is rendered
// before anything changes, so a sound starts where the clock stood when it was posted, and the
// output keeps the clock's time however often the game renders.
SoundKitEngine* akSoundEngineCaughtUp()
{
    if (sAkSoundEngine)
        sAkSoundEngine->renderUntil(OSGetTime());
    // Null without an engine, so callers use the result as their initialised check as well.
    return sAkSoundEngine.get();
}

// Names reach the kit as wide strings of the game's 8-bit text; longer than the buffer is cut.
struct AkSoundEngineNarrowName
{
    char text[256];

    explicit AkSoundEngineNarrowName(wchar_t const* name)
    {
        size_t i = 0;
        // Stops at 255 characters to leave room for the terminator; a null name gives empty text.
        // Each character is narrowed to a single char.
        for (; name != nullptr && name[i] != 0 && i + 1 < sizeof text; ++i)
            text[i] = char(name[i]);
        text[i] = 0;
    }
};
} // namespace

namespace AK::SoundEngine
{
void GetDefaultInitSettings(AkInitSettings& settings)
{
    settings = AkInitSettings();
}

void GetDefaultPlatformInitSettings(AkPlatformInitSettings& settings)
{
    settings = AkPlatformInitSettings();
}

AKRESULT Init(AkInitSettings* settings, AkPlatformInitSettings* platformSettings)
{
    if (sAkSoundEngine != nullptr || settings == nullptr || platformSettings == nullptr)
        return AK_Fail;
    // Both settings are required but their values are not read; the output chosen beforehand is
    // what shapes the engine.
    sAkSoundEngine = std::make_unique<SoundKitEngine>(sAkSoundEngineOutput);
    return AK_Success;
}

void Term()
{
    sAkSoundEngine.reset();
    // Forgotten with the engine, so the same plug-ins can be registered again after the next Init.
    sAkSoundEnginePlugins.clear();
}

AKRESULT RegisterPlugin(AkPluginType type, AkUInt32 companyId, AkUInt32 pluginId, AkCreatePluginCallback,
                        AkCreateParamCallback)
{
    // The engine is tested first, so a call made too early adds nothing to the set and can be
    // repeated after Init.
    if (!sAkSoundEngine || !sAkSoundEnginePlugins.emplace(int(type), companyId, pluginId).second)
        return AK_Fail;
    SoundKitRecorder::record("plugin type " + std::to_string(int(type)) + " company " +
                             std::to_string(companyId) + " id " + std::to_string(pluginId));
    return AK_Success;
}

bool IsInitialized()
{
    return sAkSoundEngine != nullptr;
}

// 32-bit FNV-1 of the lower-case name.
AkUInt32 GetIDFromString(char const* name)
{
    // A null or empty name returns this starting value. For "A" or "a", the product modulo 2^32 is
    // 0x050C5D1F, and xor with 0x61 gives 0x050C5D7E. Multiplying before the xor matters: the
    // other order gives different ids.
    AkUInt32 hash = 2166136261u;
    for (; name != nullptr && *name != 0; ++name)
        hash = (hash * 16777619u) ^ AkUInt32(std::tolower(static_cast<unsigned char>(*name)));
    return hash;
}

AkUInt32 GetIDFromString(wchar_t const* name)
{
    // Names that differ only after their first 255 characters get the same id.
    return GetIDFromString(AkSoundEngineNarrowName(name).text);
}

AKRESULT RegisterGameObj(AkGameObjectID object)
{
    // A set fault makes the call fail before the engine hears of the object.
    if (!sAkSoundEngine || SoundKitFaults::isSet(SoundKitFault::RegisterGameObject))
        return AK_Fail;
    return sAkSoundEngine->registerGameObject(object);
}

AKRESULT UnregisterGameObj(AkGameObjectID object)
{
    return sAkSoundEngine ? sAkSoundEngine->unregisterGameObject(object) : AK_Fail;
}

AKRESULT UnregisterAllGameObj()
{
    if (!sAkSoundEngine)
        return AK_Fail;
    sAkSoundEngine->unregisterAllGameObjects();
    return AK_Success;
}

AKRESULT SetPosition(AkGameObjectID object, AkSoundPosition const& position, AkUInt32)
{
    // Catching up first renders the time already passed with the old position. The listener index
    // is ignored.
    return akSoundEngineCaughtUp() ? sAkSoundEngine->setPosition(object, position) : AK_Fail;
}

AKRESULT SetListenerPosition(AkListenerPosition const& position, AkUInt32 listenerIndex)
{
    // Listener 0 is the only one accepted here.
    if (!sAkSoundEngine || listenerIndex != 0)
        return AK_Fail;
    sAkSoundEngine->setListener(position);
    return AK_Success;
}

void SetListenerPipeline(AkUInt32 listenerIndex, bool audio, bool motion)
{
    // The audio flag reaches only the record, which is written even without an engine.
    if (sAkSoundEngine)
        sAkSoundEngine->setListenerPipeline(listenerIndex, motion);
    SoundKitRecorder::record("listener " + std::to_string(listenerIndex) + " pipeline audio " +
                             std::to_string(audio) + " motion " + std::to_string(motion));
}

AKRESULT SetActiveListeners(AkGameObjectID object, AkUInt32 listenerMask)
{
    // A refused change returns before the record, so the record lists accepted masks only.
    if (!sAkSoundEngine || sAkSoundEngine->setActiveListeners(object, listenerMask) != AK_Success)
        return AK_Fail;
    SoundKitRecorder::record("object " + std::to_string(object) + " listeners " +
                             std::to_string(listenerMask));
    return AK_Success;
}

AKRESULT SetEnvironmentVolume(AkEnvID environment, AkReal32 volume)
{
    // The left side of the test runs first: sound due before now is rendered at the old volume,
    // and a missing engine is never dereferenced.
    if (!akSoundEngineCaughtUp() || sAkSoundEngine->setEnvironmentVolume(environment, volume) != AK_Success)
        return AK_Fail;
    SoundKitRecorder::record("environment " + std::to_string(environment) + " volume " +
                             akSoundEngineNumber(volume));
    return AK_Success;
}

AKRESULT SetGameObjectEnvironmentsValues(AkGameObjectID object, AkEnvironmentValue const* values,
                                         AkUInt32 count)
{
    if (!akSoundEngineCaughtUp() || sAkSoundEngine->setEnvironments(object, values, count) != AK_Success)
        return AK_Fail;
    // Builds one line for the whole set, such as "object 7 environments 3=0.5 4=1". The values are
    // read only after the engine has accepted them.
    std::string call = "object " + std::to_string(object) + " environments";
    for (AkUInt32 i = 0; i < count; ++i)
        call += " " + std::to_string(values[i].EnvID) + "=" + akSoundEngineNumber(values[i].fControlValue);
    SoundKitRecorder::record(call);
    return AK_Success;
}

AKRESULT SetObjectObstructionAndOcclusion(AkGameObjectID object, AkUInt32 listenerIndex, AkReal32 obstruction,
                                          AkReal32 occlusion)
{
    // The listener index is not passed to the engine, so the values are not kept apart by
    // listener; it appears only in the record.
    if (!akSoundEngineCaughtUp() ||
        sAkSoundEngine->setObstructionAndOcclusion(object, obstruction, occlusion) != AK_Success)
        return AK_Fail;
    SoundKitRecorder::record(
        "object " + std::to_string(object) + " listener " + std::to_string(listenerIndex) + " obstruction " +
        akSoundEngineNumber(obstruction) + " occlusion " + akSoundEngineNumber(occlusion));
    return AK_Success;
}

AkPlayingID PostEvent(AkUniqueID eventId, AkGameObjectID object, AkUInt32 flags, AkCallbackFunc callback,
                      void* cookie)
{
    // An event posted by id has no name to give, hence the null.
    return akSoundEngineCaughtUp()
               ? sAkSoundEngine->postEvent(eventId, nullptr, object, flags, callback, cookie)
               : AK_INVALID_PLAYING_ID;
}

AkPlayingID PostEvent(char const* eventName, AkGameObjectID object, AkUInt32 flags, AkCallbackFunc callback,
                      void* cookie)
{
    return akSoundEngineCaughtUp() ? sAkSoundEngine->postEvent(GetIDFromString(eventName), eventName, object,
                                                               flags, callback, cookie)
                                   : AK_INVALID_PLAYING_ID;
}

AkPlayingID PostEvent(wchar_t const* eventName, AkGameObjectID object, AkUInt32 flags,
                      AkCallbackFunc callback, void* cookie)
{
    // The narrowed text is a temporary that lasts until this call returns; the pointer must not be
    // kept beyond that.
    return PostEvent(AkSoundEngineNarrowName(eventName).text, object, flags, callback, cookie);
}

AKRESULT RenderAudio()
{
    // Catching up is the whole of the work, so success means only that an engine exists, not that
    // new samples were due.
    return akSoundEngineCaughtUp() ? AK_Success : AK_Fail;
}

AKRESULT SetRTPCValue(AkRtpcID parameter, AkRtpcValue value, AkGameObjectID object)
{
    return akSoundEngineCaughtUp() ? sAkSoundEngine->setRTPC(parameter, value, object) : AK_Fail;
}

AKRESULT SetRTPCValue(wchar_t const* parameter, AkRtpcValue value, AkGameObjectID object)
{
    return SetRTPCValue(GetIDFromString(parameter), value, object);
}

AKRESULT SetSwitch(AkSwitchGroupID group, AkSwitchStateID state, AkGameObjectID object)
{
    return akSoundEngineCaughtUp() ? sAkSoundEngine->setSwitch(group, state, object, nullptr) : AK_Fail;
}

AKRESULT SetSwitch(wchar_t const* group, wchar_t const* state, AkGameObjectID object)
{
    // Tested before the text is built, so sound already due is rendered with the old switch value.
    if (!akSoundEngineCaughtUp())
        return AK_Fail;
    // Gives the engine a readable pair beside the hashed ids: group "Surface" and state "Grass"
    // make "Surface=Grass".
    std::string text =
        std::string(AkSoundEngineNarrowName(group).text) + "=" + AkSoundEngineNarrowName(state).text;
    return sAkSoundEngine->setSwitch(GetIDFromString(group), GetIDFromString(state), object, text.c_str());
}

AKRESULT SetState(AkStateGroupID group, AkStateID state)
{
    return akSoundEngineCaughtUp() ? sAkSoundEngine->setState(group, state, nullptr) : AK_Fail;
}

AKRESULT SetState(wchar_t const* group, wchar_t const* state)
{
    if (!akSoundEngineCaughtUp())
        return AK_Fail;
    // The same pair text as for a switch, but a state belongs to no game object, so none is
    // passed.
    std::string text =
        std::string(AkSoundEngineNarrowName(group).text) + "=" + AkSoundEngineNarrowName(state).text;
    return sAkSoundEngine->setState(GetIDFromString(group), GetIDFromString(state), text.c_str());
}

AKRESULT LoadBank(void const* bytes, AkUInt32 size, AkMemPoolId, AkBankID& bankId)
{
    if (!sAkSoundEngine || bytes == nullptr || SoundKitFaults::isSet(SoundKitFault::LoadBank))
        return AK_Fail;
    // The fixed text stands where a bank loaded by name passes its name. The pool argument is
    // ignored.
    return sAkSoundEngine->loadBank(static_cast<u8 const*>(bytes), size, "in memory", bankId);
}

AKRESULT LoadBank(wchar_t const* name, AkMemPoolId, AkBankID& bankId)
{
    if (!sAkSoundEngine || name == nullptr || SoundKitFaults::isSet(SoundKitFault::LoadBank))
        return AK_Fail;
    AkSoundEngineNarrowName narrow(name);
    std::vector<u8> bytes;
    // The reader reports failure through its returned text; an empty one means the bytes were
    // read.
    std::string error = SoundKitStreamReadFile(narrow.text, SoundKitBank::kMaxBytes, bytes);
    if (!error.empty())
    {
        OSReport("Sound bank %s not read: %s\n", narrow.text, error.c_str());
        return AK_Fail;
    }
    // The buffer is freed on return, so the engine may not go on pointing into it after loadBank.
    return sAkSoundEngine->loadBank(bytes.data(), bytes.size(), narrow.text, bankId);
}

AKRESULT UnloadBank(AkBankID bankId, AkMemPoolId*)
{
    // The pool pointer is ignored, so the caller's variable is left as it was.
    return sAkSoundEngine ? sAkSoundEngine->unloadBank(bankId) : AK_Fail;
}
} // namespace AK::SoundEngine

void SoundKitStandInSetOutput(SoundKitMixer::Output output)
{
    sAkSoundEngineOutput = output;
}

SoundKitEngine* SoundKitStandInEngine()
{
    // The caller does not own the engine, and the pointer dangles after Term. Unlike the sound
    // calls, this does not catch up with the clock.
    return sAkSoundEngine.get();
}

bool SoundKitStandInWriteWAV(char const* path)
{
    std::vector<u8> bytes;
    // Set in advance so that skipping the encoding, for want of an engine or of loopback output,
    // still leaves a reason to report.
    std::string error = "no loopback output";
    // Rendering up to now comes first, or the file would lack the sound due since the last call.
    if (akSoundEngineCaughtUp() && sAkSoundEngine->mixer().output() == SoundKitMixer::Output::Loopback)
        error = SoundKitAudioFile::encodeWAV(sAkSoundEngine->mixer().rendered(), bytes);
    if (error.empty())
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test after the
        // flush covers all three steps.
        if (!file.flush())
            error = "the file cannot be written";
    }
    if (!error.empty())
        OSReport("Sound output %s not written: %s\n", path, error.c_str());
    return error.empty();
}
