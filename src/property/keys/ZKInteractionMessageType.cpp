/*
 * Gives the eInteractionMessageType values their text names, in one shared descriptor.
 */
#include "property/keys/ZKInteractionMessageType.h"

using ZKInteractionMessageType::eInteractionMessageType;

template <>
ZKUPropertyTraits<eInteractionMessageType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKInteractionMessageType;
    addEnumValue({kBegin, "Begin"});
    // End has value 2 but is added before Interrupt, value 1, so a position in this list is not
    // the enum value.
    addEnumValue({kEnd, "End"});
    addEnumValue({kInterrupt, "Interrupt"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eInteractionMessageType>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("ZKInteractionMessageType::eInteractionMessageType");
    return sDesc;
}
