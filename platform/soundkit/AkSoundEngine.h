#pragma once
// The sound kit's sound engine calls, over the stand-in's engine (SoundKitEngine). Every call but
// the initialisation ones fails (AK_Fail, playing id 0) while the engine is not initialised. Names
// are the kit's: ids of names come from GetIDFromString, case-insensitive.
#include "soundkit/AkPluginTypes.h"
#include "soundkit/AkTypes.h"
#include "soundkit/SoundKitMixer.h"

class SoundKitEngine;

namespace AK::SoundEngine
{
void GetDefaultInitSettings(AkInitSettings& settings);
void GetDefaultPlatformInitSettings(AkPlatformInitSettings& settings);
AKRESULT Init(AkInitSettings* settings, AkPlatformInitSettings* platformSettings);
void Term();
bool IsInitialized();

// Fails for a plug-in registered already under the same type, company and id.
AKRESULT RegisterPlugin(AkPluginType type, AkUInt32 companyId, AkUInt32 pluginId,
                        AkCreatePluginCallback create, AkCreateParamCallback createParams);

AkUInt32 GetIDFromString(char const* name);
AkUInt32 GetIDFromString(wchar_t const* name);

AKRESULT RegisterGameObj(AkGameObjectID object);
AKRESULT UnregisterGameObj(AkGameObjectID object);
AKRESULT UnregisterAllGameObj();
AKRESULT SetPosition(AkGameObjectID object, AkSoundPosition const& position,
                     AkUInt32 listenerIndex = 0xFFFFFFFF);
AKRESULT SetListenerPosition(AkListenerPosition const& position, AkUInt32 listenerIndex = 0);
void SetListenerPipeline(AkUInt32 listenerIndex, bool audio, bool motion);
AKRESULT SetActiveListeners(AkGameObjectID object, AkUInt32 listenerMask);

// Environments (volumes and values 0 to 1, at most four on a registered object) send the object's
// voices to the reverbs the loaded banks define for them; obstruction and occlusion (each 0 to 1, on a
// registered object) muffle and lower its voices. All are recorded (SoundKitRecorder).
AKRESULT SetEnvironmentVolume(AkEnvID environment, AkReal32 volume);
AKRESULT SetGameObjectEnvironmentsValues(AkGameObjectID object, AkEnvironmentValue const* values,
                                         AkUInt32 count);
AKRESULT SetObjectObstructionAndOcclusion(AkGameObjectID object, AkUInt32 listenerIndex, AkReal32 obstruction,
                                          AkReal32 occlusion);

AkPlayingID PostEvent(AkUniqueID eventId, AkGameObjectID object, AkUInt32 flags = 0,
                      AkCallbackFunc callback = nullptr, void* cookie = nullptr);
AkPlayingID PostEvent(char const* eventName, AkGameObjectID object, AkUInt32 flags = 0,
                      AkCallbackFunc callback = nullptr, void* cookie = nullptr);
AkPlayingID PostEvent(wchar_t const* eventName, AkGameObjectID object, AkUInt32 flags = 0,
                      AkCallbackFunc callback = nullptr, void* cookie = nullptr);
// The kit's output follows the stand-in's clock (OSGetTime) from Init: this renders every game
// frame of samples (SoundKitMixer::kFramesPerRender) whose time has come, and so do the calls that
// change the sound, before they change it. N seconds of the clock give N seconds of output however
// often the game renders.
AKRESULT RenderAudio();

AKRESULT SetRTPCValue(AkRtpcID parameter, AkRtpcValue value, AkGameObjectID object = AK_INVALID_GAME_OBJECT);
AKRESULT SetRTPCValue(wchar_t const* parameter, AkRtpcValue value,
                      AkGameObjectID object = AK_INVALID_GAME_OBJECT);
AKRESULT SetSwitch(AkSwitchGroupID group, AkSwitchStateID state, AkGameObjectID object);
AKRESULT SetSwitch(wchar_t const* group, wchar_t const* state, AkGameObjectID object);
AKRESULT SetState(AkStateGroupID group, AkStateID state);
AKRESULT SetState(wchar_t const* group, wchar_t const* state);

// Loads a bank from memory, or by name through the stream manager; the bank's own id comes back.
AKRESULT LoadBank(void const* bytes, AkUInt32 size, AkMemPoolId pool, AkBankID& bankId);
AKRESULT LoadBank(wchar_t const* name, AkMemPoolId pool, AkBankID& bankId);
AKRESULT UnloadBank(AkBankID bankId, AkMemPoolId* pool = nullptr);
} // namespace AK::SoundEngine

// Stand-in controls: where the next Init sends its sound (live device by default), and the engine
// itself for tests (null while not initialised).
void SoundKitStandInSetOutput(SoundKitMixer::Output output);
SoundKitEngine* SoundKitStandInEngine();
// Writes what the loopback output rendered up to the clock's reading now as a 16-bit stereo WAV
// file; false, with a report, when there is nothing rendered or the file cannot be written.
bool SoundKitStandInWriteWAV(char const* path);
