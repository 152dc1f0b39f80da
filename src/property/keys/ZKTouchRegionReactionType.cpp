/*
 * Gives the touch reaction enum a table of value and name pairs, which property code reaches
 * through the traits class.
 */
#include "property/keys/ZKTouchRegionReactionType.h"

using ZKTouchRegionReactionType::eRegionReactionType;

template <>
ZKUPropertyTraits<eRegionReactionType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKTouchRegionReactionType;
    addEnumValue({kNoReaction, "NoReaction"});
    addEnumValue({kDoItLess, "DoItLess"});
    addEnumValue({kDoItMore, "DoItMore"});
    addEnumValue({kStop, "Stop"});
    addEnumValue({kNoChange, "NoChange"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eRegionReactionType>::getEnumDesc()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until static destruction.
    static ZKUPropertyEnumDescTyped const sDesc("ZKTouchRegionReactionType::eRegionReactionType");
    return sDesc;
}
