#pragma once
// The sound kit's motion engine: rumble devices attached to players. On the host nothing moves;
// every call is recorded (SoundKitRecorder) and succeeds.
#include "soundkit/AkPluginTypes.h"

namespace AK::MotionEngine
{
AKRESULT RegisterMotionDevice(u32 companyId, u32 deviceId, AkCreatePluginCallback create);
AKRESULT AddPlayerMotionDevice(u8 player, u32 companyId, u32 deviceId, void* device = nullptr);
void RemovePlayerMotionDevice(u8 player, u32 companyId, u32 deviceId);
void SetPlayerListener(u8 player, u8 listener);
void SetPlayerVolume(u8 player, AkReal32 volume);
} // namespace AK::MotionEngine
