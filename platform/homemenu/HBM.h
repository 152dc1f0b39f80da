#pragma once
// The console's HOME Button menu library on Linux: a full-screen overlay with three buttons, close,
// return to the console menu and reset. The game fills the remote state buffers the library reads
// (HBMControllerData) and sets the projection before HBMDraw. Sound is only recorded. The menu's
// files are handed over by the game but not read.
//
// Layout: the screen is 608 x 456 layout units around its centre (x right, y up), widened by the
// horizontal adjustment when HBMSetAdjustFlag(TRUE); the pointer's -1..1 spans it. The buttons are
// three rectangles in a row across the middle: close (grey-blue), return to the menu (green),
// reset (red).
#include "console/KPAD.h"
#include "console/Types.h"

using HBMSoundCallback = s32 (*)(s32 event, s32 id);

// What the menu is created from.
struct HBMDataInfo
{
    void const* layoutBuf; // layout archive of the language
    void const* spkSeBuf;  // speaker sound archive
    void const* msgBuf;    // message table
    void const* configBuf; // configuration text
    u32 configBufSize;
    void* mem; // the library's work area
    u32 memSize;
    HBMSoundCallback soundCallback;
    s32 backFlag;
    s32 region;
    s32 cursor;
    s32 messageFlag;
    f32 frameDelta; // layout frames a step advances
    f32 adjustX;    // horizontal and vertical stretch of the layout
    f32 adjustY;
    void* allocator;
};

// One remote as the game hands it over: its newest states first (KPADRead's order), or null when
// it is not connected, and its extension kind (WPAD_DEV_*).
struct HBMKPadData
{
    KPADStatus* kpad;
    s32 useDevType;
};

struct HBMControllerData
{
    HBMKPadData wiiCon[4];
};

// HBMCalc's answers.
enum : s32
{
    HBM_SELECT_NULL = -1,
    HBM_SELECT_HOMEBUTTON = 0, // close the menu
    HBM_SELECT_BTN1 = 1,       // return to the console menu
    HBM_SELECT_BTN2 = 2,       // reset
};

void HBMCreate(HBMDataInfo const* info);
// Makes the menu ready to open: buttons held now count only once released and pressed again.
void HBMInit();
void HBMSetAdjustFlag(BOOL adjust);
void HBMCreateSound(void const* soundArchive, void* buffer, u32 size);
// One step on the newest state of each remote: a newly pressed A with the pointer on a button
// chooses it; a newly pressed HOME or B closes; else HBM_SELECT_NULL. Without HBMCreate, always
// HBM_SELECT_NULL.
s32 HBMCalc(HBMControllerData const* controllers);
void HBMUpdateSound();
// Draws the dimmed panel, the buttons and each remote's pointer through GX in vertex format 4
// (position x, y as floats, colour as RGBA8, both direct), in the projection the caller set.
void HBMDraw();
void HBMDelete();
void HBMDeleteSound();

// Stand-in queries.
bool HBMStandInIsCreated();
bool HBMStandInIsSoundCreated();
HBMDataInfo const& HBMStandInGetDataInfo();
bool HBMStandInGetAdjustFlag();
u32 HBMStandInCalcCount();
u32 HBMStandInDrawCount();
u32 HBMStandInSoundUpdateCount();
// Back to the state at process start.
void HBMStandInReset();
