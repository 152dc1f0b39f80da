#include "console/SC.h"

#include <cstdlib>

namespace
{
u8 settingFromEnvironment(char const* name, u8 fallback, u8 highest)
{
    char const* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
    {
        return fallback;
    }
    char* end = nullptr;
    long const value = std::strtol(text, &end, 10);
    return (*end == '\0' && value >= 0 && value <= highest) ? static_cast<u8>(value) : fallback;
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
