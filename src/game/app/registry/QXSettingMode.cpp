/*
 * Pairs each mode with its text name; getEnumDesc builds the table on its first call and returns
 * the same one from then on.
 */
#include "game/app/registry/QXSettingMode.h"

template <>
ZKUPropertyTraits<QXSettingMode>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kSettingModeUnspecified, "Unspecified"});
    addEnumValue({kSettingModeZookeeper, "Zookeeper"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<QXSettingMode>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("QXSettingMode");
    return sDesc;
}
