/*
 * Numbers the blend spaces from 0 to 19 and declares the specialised members that map them to
 * names.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The blend spaces of an animal's behaviour graph.
namespace ZKBlendSpaceIDTypes
{
enum eBlendSpaces : int
{
    // No target, keep current and default are three separate values, 0, 1 and 2; a zeroed value is
    // kNoTarget, not kDefaultBlendSpace.
    kNoTarget = 0,
    kKeepCurrentBlendSpace = 1,
    kDefaultBlendSpace = 2,
    kDefaultHeadlookSpace = 3,
    kStandHeadlookSpace = 4,
    kSitHeadlookSpace = 5,
    kLieHeadlookSpace = 6,
    kStalkHeadlookSpace = 7,
    kAvatarHeadlookSpace = 8,
    kAvatarMovementSpace = 9,
    kWalkDirection = 10,
    kWalkPosition = 11,
    kRunDirection = 12,
    kRunPosition = 13,
    kRetreatDirection = 14,
    kStalkDirection = 15,
    kStalkPosition = 16,
    kSwatPosition = 17,
    kPouncePosition = 18,
    kPivotDirection = 19,
};
}

template <>
ZKUPropertyTraits<ZKBlendSpaceIDTypes::eBlendSpaces>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKBlendSpaceIDTypes::eBlendSpaces>::getEnumDesc();
