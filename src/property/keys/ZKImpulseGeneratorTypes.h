#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// Where an impulse generator pushes a body, relative to its target.
namespace ZKImpulseGeneratorTypes
{
enum eImpulseGenerator : int
{
    kTowards = 0,
    kAway = 1,
    kRandom = 2,
};
}

template <>
ZKUPropertyTraits<ZKImpulseGeneratorTypes::eImpulseGenerator>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKImpulseGeneratorTypes::eImpulseGenerator>::getEnumDesc();
