/*
 * Defines the motion types as an int enum and declares the specialisations that supply their
 * names.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// How a rigid body moves.
enum eMotionType : int
{
    kMotionNone = 0,
    kMotionFixed = 1,
    kMotionDynamic = 2,
    kMotionKeyframed = 3,
};

template <>
ZKUPropertyTraits<eMotionType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eMotionType>::getEnumDesc();
