#pragma once
// Types and result codes of the sound kit's interface.
#include "console/Types.h"

using AkUInt32 = u32;
using AkReal32 = f32;
using AkUniqueID = u32;
using AkBankID = u32;
using AkPlayingID = u32;
using AkRtpcID = u32;
using AkStateGroupID = u32;
using AkStateID = u32;
using AkSwitchGroupID = u32;
using AkSwitchStateID = u32;
using AkGameObjectID = u32;
using AkRtpcValue = f32;
using AkMemPoolId = s32;
using AkEnvID = u32;

enum AKRESULT
{
    AK_Success = 1,
    AK_Fail = 2,
};

constexpr AkPlayingID AK_INVALID_PLAYING_ID = 0;
constexpr AkUniqueID AK_INVALID_UNIQUE_ID = 0;
constexpr AkGameObjectID AK_INVALID_GAME_OBJECT = 0xFFFFFFFF;
constexpr AkMemPoolId AK_DEFAULT_POOL_ID = -1;

struct AkVector
{
    f32 X = 0.0f;
    f32 Y = 0.0f;
    f32 Z = 0.0f;
};

// A sound's place: where it is and which way it faces.
struct AkSoundPosition
{
    AkVector Position;
    AkVector Orientation;
};

// The listener's place: facing (front), up (top) and position.
struct AkListenerPosition
{
    AkVector OrientationFront;
    AkVector OrientationTop;
    AkVector Position;
};

// How much of an object's sound goes to one environment's send.
struct AkEnvironmentValue
{
    AkEnvID EnvID = 0;
    AkReal32 fControlValue = 0.0f;
};

enum AkCallbackType
{
    AK_EndOfEvent = 1,
};

struct AkCallbackInfo
{
    void* pCookie = nullptr;
    AkGameObjectID gameObjID = 0;
};

using AkCallbackFunc = void (*)(AkCallbackType type, AkCallbackInfo* info);
using AkAssertHook = void (*)(char const* expression, char const* file, int line);

struct AkInitSettings
{
    u32 uDefaultPoolSize = 2 * 1024 * 1024;
    u32 uCommandQueueSize = 64 * 1024;
    u32 uMaxNumPaths = 16;
    u32 uMaxNumTransitions = 32;
    AkAssertHook pfnAssertHook = nullptr;
};

struct AkPlatformInitSettings
{
    u32 uLEngineDefaultPoolSize = 4 * 1024 * 1024;
    u32 uNumRefillsInVoice = 2;
};
