/*
 * Supplies the shared description that pairs each entity facing with its text. Here the text is
 * the whole enumerator, so "Front" alone is not among the registered names, unlike the unprefixed
 * texts of eZKDirection.
 */
#include "property/keys/eZKEntityFacing.h"

template <>
ZKUPropertyTraits<eZKEntityFacing>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({eZKEntityFacing_None, "eZKEntityFacing_None"});
    addEnumValue({eZKEntityFacing_Front, "eZKEntityFacing_Front"});
    addEnumValue({eZKEntityFacing_Side, "eZKEntityFacing_Side"});
    addEnumValue({eZKEntityFacing_Back, "eZKEntityFacing_Back"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eZKEntityFacing>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("eZKEntityFacing");
    return sDesc;
}
