/*
 * Defines the motion types and declares the specialisations that tie them to their names.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// How a rigid body moves.
enum eMotionType : int
{
    // A named state of its own, distinct from Fixed (1); it is also the value a zeroed field
    // holds.
    kMotionTypeNone = 0,
    kMotionTypeFixed = 1,
    kMotionTypeDynamic = 2,
    kMotionTypeKeyframed = 3,
};

// These declarations keep the compiler from instantiating the general template for this
// enumeration.
template <>
ZKUPropertyTraits<eMotionType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eMotionType>::getEnumDesc();
