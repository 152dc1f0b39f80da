#pragma once
// Console remote library (high level) on Linux: processed samples per channel, newest first.
#include "console/Types.h"

constexpr u32 KPAD_MAX_READ_BUFS = 16;

struct KPADVec2
{
    f32 x;
    f32 y;
};

struct KPADVec3
{
    f32 x;
    f32 y;
    f32 z;
};

struct KPADStatus
{
    u32 hold; // buttons held (WPAD button bits)
    KPADVec3 acc;
    KPADVec2 pos;     // pointer, -1..1 across the screen
    KPADVec2 horizon; // pointer orientation
    f32 dist;         // pointer distance
    s8 dpdValid;      // > 0 when the pointer is on the screen
    s8 wpadError;     // 0 when the sample is good
    u8 dataFormat;    // WPAD_FMT_*
    KPADVec2 stick;   // Nunchuk stick, -1..1, up positive
};

// Button bits of KPADStatus::hold.
enum : u32
{
    KPAD_BUTTON_LEFT = 0x0001,
    KPAD_BUTTON_RIGHT = 0x0002,
    KPAD_BUTTON_DOWN = 0x0004,
    KPAD_BUTTON_UP = 0x0008,
    KPAD_BUTTON_PLUS = 0x0010,
    KPAD_BUTTON_2 = 0x0100,
    KPAD_BUTTON_1 = 0x0200,
    KPAD_BUTTON_B = 0x0400,
    KPAD_BUTTON_A = 0x0800,
    KPAD_BUTTON_MINUS = 0x1000,
    KPAD_BUTTON_Z = 0x2000,
    KPAD_BUTTON_C = 0x4000,
    KPAD_BUTTON_HOME = 0x8000,
};

using KPADConnectCallback = void (*)(s32 channel, s32 result);

void KPADInit();
// Copies up to `count` pending samples of the channel into `samples`, newest first, and empties the
// channel's queue (older samples that did not fit are stale and dropped); returns how many were
// copied.
s32 KPADRead(s32 channel, KPADStatus* samples, u32 count);
void KPADSetConnectCallback(s32 channel, KPADConnectCallback callback);
void KPADSetAccParam(s32 channel, f32 playRadius, f32 sensitivity);
void KPADSetPosParam(s32 channel, f32 playRadius, f32 sensitivity);

// Stand-in controls and queries.
// Queues one sample on the channel (the oldest is dropped beyond KPAD_MAX_READ_BUFS).
void KPADStandInFeed(s32 channel, KPADStatus const& sample);
KPADConnectCallback KPADStandInGetConnectCallback(s32 channel);
void KPADStandInGetAccParam(s32 channel, f32* playRadius, f32* sensitivity);
void KPADStandInGetPosParam(s32 channel, f32* playRadius, f32* sensitivity);
bool KPADStandInIsInitialised();
// Back to the state at process start; WPADStandInReset calls it.
void KPADStandInReset();
