/*
 * Writes each motion call to the recorder and passes device attachment and listener choice on to
 * the sound engine. It keeps no state of its own: the engine is fetched anew for each call, so a
 * call made while there is none is recorded but has no other effect.
 */
#include "soundkit/AkMotionEngine.h"

#include "soundkit/AkSoundEngine.h"
#include "soundkit/SoundKitEngine.h"
#include "soundkit/SoundKitRecorder.h"

#include <cstdio>
#include <string>

AKRESULT AK::MotionEngine::RegisterMotionDevice(u32 companyId, u32 deviceId, AkCreatePluginCallback)
{
    // The creation callback is not called, so registering makes no device object.
    SoundKitRecorder::record("motion RegisterMotionDevice company " + std::to_string(companyId) + " device " +
                             std::to_string(deviceId));
    return AK_Success;
}

AKRESULT AK::MotionEngine::AddPlayerMotionDevice(u8 player, u32 companyId, u32 deviceId, void*)
{
    SoundKitRecorder::record("motion AddPlayerMotionDevice player " + std::to_string(player) + " company " +
                             std::to_string(companyId) + " device " + std::to_string(deviceId));
    if (SoundKitEngine* const engine = SoundKitStandInEngine())
        engine->setPlayerMotionDevice(player, true);
    // Success does not show that an engine took the attachment; one started later is not told of
    // it.
    return AK_Success;
}

void AK::MotionEngine::RemovePlayerMotionDevice(u8 player, u32 companyId, u32 deviceId)
{
    SoundKitRecorder::record("motion RemovePlayerMotionDevice player " + std::to_string(player) +
                             " company " + std::to_string(companyId) + " device " + std::to_string(deviceId));
    // The engine gets only the player and a flag; company and device ids go no further than the
    // record.
    if (SoundKitEngine* const engine = SoundKitStandInEngine())
        engine->setPlayerMotionDevice(player, false);
}

void AK::MotionEngine::SetPlayerListener(u8 player, u8 listener)
{
    SoundKitRecorder::record("motion SetPlayerListener player " + std::to_string(player) + " listener " +
                             std::to_string(listener));
    if (SoundKitEngine* const engine = SoundKitStandInEngine())
        engine->setPlayerListener(player, listener);
}

void AK::MotionEngine::SetPlayerVolume(u8 player, AkReal32 volume)
{
    char text[32];
    // One decimal is kept, so 0.75 is recorded as "0.8". The volume goes only to the record.
    std::snprintf(text, sizeof text, "%.1f", double(volume));
    SoundKitRecorder::record("motion SetPlayerVolume player " + std::to_string(player) + " volume " + text);
}
