#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The mode a setting is played in.
enum QXSettingMode : int
{
    kSettingModeUnspecified = 0,
    kSettingModeZookeeper = 1,
};

template <>
ZKUPropertyTraits<QXSettingMode>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<QXSettingMode>::getEnumDesc();
