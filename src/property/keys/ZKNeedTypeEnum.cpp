/*
 * Gives the eNeedTypeEnum values their text names through one shared descriptor.
 */
#include "property/keys/ZKNeedTypeEnum.h"

using ZKNeedTypeEnum::eNeedTypeEnum;

template <>
ZKUPropertyTraits<eNeedTypeEnum>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKNeedTypeEnum;
    addEnumValue({kNone, "None"});
    addEnumValue({kHunger, "Hunger"});
    // This kPlay is 2; ZKEntityInteractionType also has a kPlay, with value 3, so the
    // using-directive stays local.
    addEnumValue({kPlay, "Play"});
    addEnumValue({kRest, "Rest"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eNeedTypeEnum>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("ZKNeedTypeEnum::eNeedTypeEnum");
    return sDesc;
}
