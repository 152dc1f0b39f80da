/*
 * Defines the controller types as an int enum with its property description declared alongside.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// What drives a rigid body; there is no value 2.
enum eControllerType : int
{
    kControllerNoController = 0,
    kControllerRagdoll = 1,
    // Because of the gap, an array indexed by these values needs 7 slots for 6 enumerators.
    kControllerBehavior = 3,
    kControllerPhysics = 4,
    kControllerLightWeight = 5,
    kControllerFixedPhysicsConstraint = 6,
};

template <>
ZKUPropertyTraits<eControllerType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eControllerType>::getEnumDesc();
