#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// What a thrown object does when it lands.
enum eQXThrowResponseType : int
{
    kThrowResponseTypeReleaseAttachments = 0,
};

template <>
ZKUPropertyTraits<eQXThrowResponseType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eQXThrowResponseType>::getEnumDesc();
