/*
 * Keeps the console's settings in four variables, filled from the environment during static
 * initialisation and changed afterwards only by the setters. The getters just read them.
 */
#include "console/SC.h"

#include "console/StandInSetting.h"

namespace
{
// Each highest passed here fits in a byte, so the cast loses nothing. ZK_SC_LANGUAGE=7 lies above
// SC_LANG_DUTCH (6) and gives English.
u8 settingFromEnvironment(char const* name, u8 fallback, u8 highest)
{
    return static_cast<u8>(StandInSettingNumber(name, fallback, highest));
}

u8 gLanguage = settingFromEnvironment("ZK_SC_LANGUAGE", SC_LANG_ENGLISH, SC_LANG_DUTCH);
u8 gAspectRatio = settingFromEnvironment("ZK_SC_ASPECT", SC_ASPECT_RATIO_4x3, SC_ASPECT_RATIO_16x9);
u8 gProgressive = settingFromEnvironment("ZK_SC_PROGRESSIVE", 0, 1);
u8 gEuRgb60 = settingFromEnvironment("ZK_SC_EURGB60", 0, 1);
} // namespace

void SCInit() {}

s32 SCCheckStatus()
{
    return SC_STATUS_READY;
}

u8 SCGetLanguage()
{
    return gLanguage;
}

u8 SCGetAspectRatio()
{
    return gAspectRatio;
}

void SCStandInSetLanguage(u8 language)
{
    gLanguage = language;
}

void SCStandInSetAspectRatio(u8 aspectRatio)
{
    gAspectRatio = aspectRatio;
}

u8 SCGetProgressiveMode()
{
    return gProgressive;
}

u8 SCGetEuRgb60Mode()
{
    return gEuRgb60;
}

void SCStandInSetProgressiveMode(u8 progressive)
{
    gProgressive = progressive;
}

void SCStandInSetEuRgb60Mode(u8 euRgb60)
{
    gEuRgb60 = euRgb60;
}
