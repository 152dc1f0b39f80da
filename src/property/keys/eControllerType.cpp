/*
 * Builds the table of controller type names, in which position and value part ways after the
 * second entry, and hands out its single instance.
 */
#include "property/keys/eControllerType.h"

template <>
ZKUPropertyTraits<eControllerType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    // As the first entry, this is what an unknown name in a binary file is read as.
    addEnumValue({kControllerTypeNoController, "NoController"});
    addEnumValue({kControllerTypeRagdoll, "Ragdoll"});
    // From here on the index is one less than the value, as no entry has the value 2: Behavior is
    // at index 2 with value 3, and FixedPhysicsConstraint at index 5 with value 6. Use the find
    // look-ups to go from a value to its entry, not getEnumValue.
    addEnumValue({kControllerTypeBehavior, "Behavior"});
    addEnumValue({kControllerTypePhysics, "Physics"});
    addEnumValue({kControllerTypeLightWeight, "LightWeight"});
    // As the last entry, this gives the value (6) for an unknown name in an XML file; an entry
    // appended after it would take over that role.
    addEnumValue({kControllerTypeFixedPhysicsConstraint, "FixedPhysicsConstraint"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eControllerType>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("eControllerType");
    return sDesc;
}
