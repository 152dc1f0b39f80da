#pragma once
// Console remote library (low level) on Linux: channels, probing, extension callbacks, pointer
// mode and data format. What a remote "does" is fed in by tests or an input script through the
// stand-in controls below.
#include "console/Types.h"

constexpr s32 WPAD_MAX_CONTROLLERS = 4;

enum : s32
{
    WPAD_ERR_NONE = 0,
    WPAD_ERR_NO_CONTROLLER = -1,
    WPAD_ERR_BUSY = -2,
};

// Data formats a sample can carry (KPADStatus::dataFormat).
enum : u32
{
    WPAD_FMT_CORE = 0,
    WPAD_FMT_CORE_ACC = 1,
    WPAD_FMT_CORE_ACC_DPD = 2,
    WPAD_FMT_FREESTYLE = 3,
    WPAD_FMT_FREESTYLE_ACC = 4,
    WPAD_FMT_FREESTYLE_ACC_DPD = 5,
    WPAD_FMT_CLASSIC = 6,
    WPAD_FMT_CLASSIC_ACC = 7,
    WPAD_FMT_CLASSIC_ACC_DPD = 8,
    WPAD_FMT_CORE_ACC_DPD_FULL = 9,
    WPAD_FMT_BALANCE_CHECKER = 12,
};

// Extension kinds reported to extension callbacks.
enum : s32
{
    WPAD_DEV_CORE = 0,
    WPAD_DEV_FREESTYLE = 1,
    WPAD_DEV_CLASSIC = 2,
};

// Pointer (DPD) modes.
enum : u32
{
    WPAD_DPD_OFF = 0,
    WPAD_DPD_STANDARD = 1,
    WPAD_DPD_EXPANDED = 5,
};

using WPADAlloc = void* (*)(u32 size);
using WPADFree = u8 (*)(void* block);
using WPADExtensionCallback = void (*)(s32 channel, s32 deviceKind);

void WPADRegisterAllocator(WPADAlloc alloc, WPADFree free);
// The connection state of the channel: WPAD_ERR_NONE, WPAD_ERR_NO_CONTROLLER or WPAD_ERR_BUSY.
s32 WPADProbe(s32 channel, u32* deviceKind);
// Returns the callback it replaces.
WPADExtensionCallback WPADSetExtensionCallback(s32 channel, WPADExtensionCallback callback);
void WPADControlDpd(s32 channel, u32 mode);
void WPADSetDataFormat(s32 channel, u32 format);

// Stand-in controls and queries.
// Sets what WPADProbe answers and, when that changes, reports it to the channel's connect callback
// (KPAD).
void WPADStandInSetConnection(s32 channel, s32 state);
// Reports an extension change to the channel's extension callback.
void WPADStandInAttachExtension(s32 channel, s32 deviceKind);
u32 WPADStandInGetDpdMode(s32 channel);
u32 WPADStandInGetDataFormat(s32 channel);
bool WPADStandInHasAllocator();
// Back to the state at process start (no remote connected, no callbacks, no samples).
void WPADStandInReset();
