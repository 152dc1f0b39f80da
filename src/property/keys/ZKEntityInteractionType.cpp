/*
 * Builds one table pairing the eInteractionType values with their text names, on the first
 * getEnumDesc() call, and hands that same table to later callers.
 */
#include "property/keys/ZKEntityInteractionType.h"

using ZKEntityInteractionType::eInteractionType;

template <>
ZKUPropertyTraits<eInteractionType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKEntityInteractionType;
    addEnumValue({kEat, "Eat"});
    addEnumValue({kUse, "Use"});
    addEnumValue({kPerform, "Perform"});
    addEnumValue({kPlay, "Play"});
    addEnumValue({kClaim, "Claim"});
    addEnumValue({kPickUp, "PickUp"});
    // None is the last value, 6, so a zeroed variable means kEat.
    addEnumValue({kNone, "None"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eInteractionType>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("ZKEntityInteractionType::eInteractionType");
    return sDesc;
}
