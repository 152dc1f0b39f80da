/*
 * Gives eSettingType its table of value names, built once on the first getEnumDesc call and
 * returned by reference from then on.
 */
#include "game/app/registry/eSettingType.h"

template <>
ZKUPropertyTraits<eSettingType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kSettingTypeUnset, "Unset"});
    addEnumValue({kSettingTypeExhibit, "Exhibit"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eSettingType>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("eSettingType");
    return sDesc;
}
