/*
 * Defines the need values and declares their text descriptor.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The needs of an animal.
namespace ZKNeedTypeEnum
{
enum eNeedTypeEnum : int
{
    // Zero means no need, so a zeroed variable starts as kNone.
    kNone = 0,
    kHunger = 1,
    kPlay = 2,
    kRest = 3,
};
}

template <>
ZKUPropertyTraits<ZKNeedTypeEnum::eNeedTypeEnum>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKNeedTypeEnum::eNeedTypeEnum>::getEnumDesc();
