/*
 * Pairs the eQXThrowResponseType value with its name in a description that is built on the first
 * getEnumDesc call and shared afterwards.
 */
#include "game/app/registry/eQXThrowResponseType.h"

template <>
ZKUPropertyTraits<eQXThrowResponseType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kThrowResponseTypeReleaseAttachments, "ReleaseAttachments"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eQXThrowResponseType>::getEnumDesc()
{
    static ZKUPropertyEnumDescTyped const sDesc("eQXThrowResponseType");
    return sDesc;
}
