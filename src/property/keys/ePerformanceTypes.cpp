/*
 * Builds the table that pairs each performance type with its text, and hands out one shared
 * instance of it. The texts start in lower case, "stageFront" for kPerformanceTypeStageFront, so
 * they can't be derived by just cutting the enumerator's prefix.
 */
#include "property/keys/ePerformanceTypes.h"

template <>
ZKUPropertyTraits<ePerformanceTypes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kPerformanceTypeStageFront, "stageFront"});
    addEnumValue({kPerformanceTypeChallenge1, "challenge1"});
    addEnumValue({kPerformanceTypeChallenge2, "challenge2"});
    addEnumValue({kPerformanceTypeChallenge3, "challenge3"});
    addEnumValue({kPerformanceTypePlay, "play"});
    addEnumValue({kPerformanceTypeRummage, "rummage"});
    addEnumValue({kPerformanceTypeNone, "none"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ePerformanceTypes>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("ePerformanceTypes");
    return sDesc;
}
