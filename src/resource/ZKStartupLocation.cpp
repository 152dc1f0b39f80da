/*
 * Normalises the setting name through a fixed wide buffer, so names differing just in case give
 * the same token.
 */
#include "resource/ZKStartupLocation.h"

#include "core/string/ZKStaticUnicodeString.h"
#include "core/string/ZKString.h"

void ZKStartupLocation::setSettingName(ZKString const& name)
{
    ZKStaticUnicodeString<256> wide;
    wide.convert(name.c_str());
    wide.toLower();
    mSettingName = ZKUnicodeStringToken(wide);
}
