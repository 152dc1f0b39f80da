/*
 * Gives the controller types their property-system names, which omit the enumerators' kController
 * prefix.
 */
#include "resource/eControllerType.h"

template <>
ZKUPropertyTraits<eControllerType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    // An enumerator added to the header needs its own entry here, or the description will not
    // contain it.
    addEnumValue({kControllerNoController, "NoController"});
    addEnumValue({kControllerRagdoll, "Ragdoll"});
    addEnumValue({kControllerBehavior, "Behavior"});
    addEnumValue({kControllerPhysics, "Physics"});
    addEnumValue({kControllerLightWeight, "LightWeight"});
    addEnumValue({kControllerFixedPhysicsConstraint, "FixedPhysicsConstraint"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eControllerType>::getEnumDesc()
{
    // Constructed once, on first use, and shared by all callers.
    static ZKUPropertyEnumDescTyped const sDesc("eControllerType");
    return sDesc;
}
