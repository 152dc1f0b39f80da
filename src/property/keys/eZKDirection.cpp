/*
 * Pairs the directions with their texts, the enumerators without the kDirection prefix, in a
 * description that is built once and shared.
 */
#include "property/keys/eZKDirection.h"

template <>
ZKUPropertyTraits<eZKDirection>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kDirectionNone, "None"});
    addEnumValue({kDirectionForward, "Forward"});
    addEnumValue({kDirectionRight, "Right"});
    addEnumValue({kDirectionBack, "Back"});
    addEnumValue({kDirectionLeft, "Left"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eZKDirection>::getEnumDesc()
{
    // Created by the first call; later calls return the same object.
    static ZKUPropertyEnumDescTyped const sDesc("eZKDirection");
    return sDesc;
}
