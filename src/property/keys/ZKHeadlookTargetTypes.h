/*
 * Defines the headlook target values and declares the specialisations that give them text names.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// What an animal's head turns to look at.
namespace ZKHeadlookTargetTypes
{
enum eHeadlookTargets : int
{
    kNoTarget = 0,
    kKeepCurrentTarget = 1,
    kAvatar = 2,
    kTiger = 3,
    kLaserPointer = 4,
    kBrush = 5,
    kBall = 6,
    kSteak = 7,
    kPlayerProxy = 8,
};
}

// These declarations must be seen before the traits are first used for this enum.
template <>
ZKUPropertyTraits<ZKHeadlookTargetTypes::eHeadlookTargets>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKHeadlookTargetTypes::eHeadlookTargets>::getEnumDesc();
