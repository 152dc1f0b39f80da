#pragma once
// Console system configuration on Linux: the language and aspect ratio come from a setting of the
// stand-in (the environment variables ZK_SC_LANGUAGE and ZK_SC_ASPECT, or the setters below).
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

u8 SCGetLanguage();
u8 SCGetAspectRatio();

void SCStandInSetLanguage(u8 language);
void SCStandInSetAspectRatio(u8 aspectRatio);
