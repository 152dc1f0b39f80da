/*
 * Gives the three eImpulseGenerator values their text names, in a descriptor shared through
 * getEnumDesc().
 */
#include "property/keys/ZKImpulseGeneratorTypes.h"

using ZKImpulseGeneratorTypes::eImpulseGenerator;

template <>
ZKUPropertyTraits<eImpulseGenerator>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKImpulseGeneratorTypes;
    addEnumValue({kTowards, "Towards"});
    addEnumValue({kAway, "Away"});
    addEnumValue({kRandom, "Random"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eImpulseGenerator>::getEnumDesc()
{
    // A local static is built when first needed, so static initialisers elsewhere can call this.
    static ZKUPropertyEnumDescTyped const sDesc("ZKImpulseGeneratorTypes::eImpulseGenerator");
    return sDesc;
}
