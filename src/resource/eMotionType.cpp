/*
 * Gives the motion types their property-system names through one description.
 */
#include "resource/eMotionType.h"

template <>
ZKUPropertyTraits<eMotionType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kMotionNone, "None"});
    addEnumValue({kMotionFixed, "Fixed"});
    addEnumValue({kMotionDynamic, "Dynamic"});
    addEnumValue({kMotionKeyframed, "Keyframed"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eMotionType>::getEnumDesc()
{
    // The function-local static delays construction until the description is first asked for.
    static ZKUPropertyEnumDescTyped const sDesc("eMotionType");
    return sDesc;
}
