/*
 * Defines the controller types and declares the specialisations that give them their names in data
 * files.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// What drives a rigid body. There is no value 2.
enum eControllerType : int
{
    kControllerTypeNoController = 0,
    kControllerTypeRagdoll = 1,
    // The jump from 1 to 3 means that six values span 0 to 6. A loop over the numbers meets 2, for
    // which the value look-up finds no entry, so loop over the description's entries instead.
    kControllerTypeBehavior = 3,
    kControllerTypePhysics = 4,
    kControllerTypeLightWeight = 5,
    kControllerTypeFixedPhysicsConstraint = 6,
};

// Must be seen before the description of this enumeration is first used, as must the declaration
// of getEnumDesc below.
template <>
ZKUPropertyTraits<eControllerType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eControllerType>::getEnumDesc();
