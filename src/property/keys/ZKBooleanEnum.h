/*
 * Defines a three-state boolean and declares the trait members that name its states.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// A bool that data may leave unchanged.
namespace ZKBooleanEnum
{
enum eBooleanEnum : int
{
    // Compare with this before converting to bool: -1 is nonzero and would become true.
    kNoChange = -1,
    kFalse = 0,
    kTrue = 1,
};
}

template <>
ZKUPropertyTraits<ZKBooleanEnum::eBooleanEnum>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKBooleanEnum::eBooleanEnum>::getEnumDesc();
