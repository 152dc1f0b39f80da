/*
 * Describes the eComponentTypes values to the property system by name, so each enumerator needs an
 * entry here.
 */
#include "game/app/registry/JVRBehaviorComponentTypes.h"

using JVRBehaviorComponentTypes::eComponentTypes;

template <>
ZKUPropertyTraits<eComponentTypes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace JVRBehaviorComponentTypes;
    addEnumValue({kTestToAction, "TestToAction"});
    addEnumValue({kBehaviorController, "BehaviorController"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eComponentTypes>::getEnumDesc()
{
    // Built on the first call; later calls return the same object.
    static ZKUPropertyEnumDescTyped const sDesc("JVRBehaviorComponentTypes::eComponentTypes");
    return sDesc;
}
