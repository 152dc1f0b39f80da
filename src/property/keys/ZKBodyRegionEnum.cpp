/*
 * Builds the shared name table for the body regions on the first call to getEnumDesc(); the
 * specialised constructor adds one row per region.
 */
#include "property/keys/ZKBodyRegionEnum.h"

using ZKBodyRegionEnum::eBodyRegion;

template <>
ZKUPropertyTraits<eBodyRegion>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKBodyRegionEnum;
    // The names keep the BodyRegion_ prefix and lose just the k, so the text for value 1 is
    // "BodyRegion_Head", not "Head".
    addEnumValue({kBodyRegion_None, "BodyRegion_None"});
    addEnumValue({kBodyRegion_Head, "BodyRegion_Head"});
    addEnumValue({kBodyRegion_Body, "BodyRegion_Body"});
    addEnumValue({kBodyRegion_BodyLeft, "BodyRegion_BodyLeft"});
    addEnumValue({kBodyRegion_BodyRight, "BodyRegion_BodyRight"});
    addEnumValue({kBodyRegion_Tail, "BodyRegion_Tail"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eBodyRegion>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("ZKBodyRegionEnum::eBodyRegion");
    return sDesc;
}
