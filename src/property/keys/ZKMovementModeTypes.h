/*
 * Defines the movement mode values and declares the specialisations that describe them as text.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// How a character moves towards and lines up with its targets.
namespace ZKMovementModeTypes
{
enum eMovementModes : int
{
    // Zero is kNoMovementMode, while keeping the current mode is 1, so a zeroed variable does not
    // ask for the current mode to be kept.
    kNoMovementMode = 0,
    kKeepCurrentMovementMode = 1,
    kAdvance = 2,
    kStationaryAlign = 3,
    kAdvanceOrientToAlignTarget = 4,
    kDockOrientToAlignTarget = 5,
    kDockOrientAsAlignTarget = 6,
    kDockWithOffsetAlignToMoveTarget = 7,
    kMoveToTarget = 8,
};
}

template <>
ZKUPropertyTraits<ZKMovementModeTypes::eMovementModes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKMovementModeTypes::eMovementModes>::getEnumDesc();
