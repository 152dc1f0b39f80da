#include "property/keys/ZKInteractionMessageType.h"

using namespace ZKInteractionMessageType;

template <>
ZKUPropertyTraits<eInteractionMessageType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kBegin, "Begin"});
    addEnumValue({kEnd, "End"});
    addEnumValue({kInterrupt, "Interrupt"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eInteractionMessageType>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("ZKInteractionMessageType::eInteractionMessageType");
    return sDesc;
}
