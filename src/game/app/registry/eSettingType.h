#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// What kind of place a setting is.
enum eSettingType : int
{
    kSettingTypeUnset = 0,
    kSettingTypeExhibit = 1,
};

template <>
ZKUPropertyTraits<eSettingType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eSettingType>::getEnumDesc();
