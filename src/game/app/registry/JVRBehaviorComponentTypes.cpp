#include "game/app/registry/JVRBehaviorComponentTypes.h"

using namespace JVRBehaviorComponentTypes;

template <>
ZKUPropertyTraits<eComponentTypes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kTestToAction, "TestToAction"});
    addEnumValue({kBehaviorController, "BehaviorController"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eComponentTypes>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("JVRBehaviorComponentTypes::eComponentTypes");
    return sDesc;
}
