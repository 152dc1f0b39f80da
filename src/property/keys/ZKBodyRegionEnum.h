/*
 * Numbers the body regions from 0 to 5 and declares the trait members that describe them.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The regions of an animal's body that tell touches apart.
namespace ZKBodyRegionEnum
{
enum eBodyRegion : int
{
    kBodyRegion_None = 0,
    kBodyRegion_Head = 1,
    kBodyRegion_Body = 2,
    // The values are not bit flags: 3 is the left side, not head (1) combined with body (2).
    kBodyRegion_BodyLeft = 3,
    kBodyRegion_BodyRight = 4,
    kBodyRegion_Tail = 5,
};
}

template <>
ZKUPropertyTraits<ZKBodyRegionEnum::eBodyRegion>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKBodyRegionEnum::eBodyRegion>::getEnumDesc();
