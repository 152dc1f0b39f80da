/*
 * Describes the three-state boolean by name, through a descriptor built once and shared by callers
 * of getEnumDesc().
 */
#include "property/keys/ZKBooleanEnum.h"

using ZKBooleanEnum::eBooleanEnum;

template <>
ZKUPropertyTraits<eBooleanEnum>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKBooleanEnum;
    // The pair carries -1, so the values start below zero and cannot serve directly as row
    // indexes.
    addEnumValue({kNoChange, "NoChange"});
    addEnumValue({kFalse, "False"});
    addEnumValue({kTrue, "True"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eBooleanEnum>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("ZKBooleanEnum::eBooleanEnum");
    return sDesc;
}
