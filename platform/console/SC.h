#pragma once
// Console system configuration on Linux: the language, aspect ratio, progressive mode and 60 Hz
// mode come from settings of the stand-in (the environment variables ZK_SC_LANGUAGE, ZK_SC_ASPECT,
// ZK_SC_PROGRESSIVE and ZK_SC_EURGB60, or the setters below).
#include "console/Types.h"

enum : u8
{
    SC_LANG_JAPANESE = 0,
    SC_LANG_ENGLISH = 1,
    SC_LANG_GERMAN = 2,
    SC_LANG_FRENCH = 3,
    SC_LANG_SPANISH = 4,
    SC_LANG_ITALIAN = 5,
    SC_LANG_DUTCH = 6,
};

enum : u8
{
    SC_ASPECT_RATIO_4x3 = 0,
    SC_ASPECT_RATIO_16x9 = 1,
};

enum : s32
{
    SC_STATUS_READY = 0,
    SC_STATUS_BUSY = 1,
};

// Reads the system configuration; on the host it is at hand at once, so SCCheckStatus reports
// ready from the first call on.
void SCInit();
s32 SCCheckStatus();
u8 SCGetLanguage();
u8 SCGetAspectRatio();
// 1 when the console is set to progressive scan, else 0.
u8 SCGetProgressiveMode();
// 1 when a PAL console is set to 60 Hz, else 0.
u8 SCGetEuRgb60Mode();

void SCStandInSetLanguage(u8 language);
void SCStandInSetAspectRatio(u8 aspectRatio);
void SCStandInSetProgressiveMode(u8 progressive);
void SCStandInSetEuRgb60Mode(u8 euRgb60);
