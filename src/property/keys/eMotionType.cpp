/*
 * Builds the table of the four motion type names and hands out its single instance.
 */
#include "property/keys/eMotionType.h"

template <>
ZKUPropertyTraits<eMotionType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    // First and last entry are the fallbacks for unknown names: None (0) from binary, Keyframed
    // (3) from XML. Reordering the calls changes those results even though the values stay the
    // same.
    addEnumValue({kMotionTypeNone, "None"});
    addEnumValue({kMotionTypeFixed, "Fixed"});
    addEnumValue({kMotionTypeDynamic, "Dynamic"});
    addEnumValue({kMotionTypeKeyframed, "Keyframed"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eMotionType>::getEnumDesc()
{
    // A local static is initialised once even if several threads make the first call together.
    static ZKUPropertyEnumDescTyped const sDesc("eMotionType");
    return sDesc;
}
