#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The kinds of component an animal behaviour is built from.
namespace JVRBehaviorComponentTypes
{
enum eComponentTypes : int
{
    kTestToAction = 0,
    kBehaviorController = 1,
};
}

template <>
ZKUPropertyTraits<JVRBehaviorComponentTypes::eComponentTypes>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const& ZKUPropertyTraits<JVRBehaviorComponentTypes::eComponentTypes>::getEnumDesc();
