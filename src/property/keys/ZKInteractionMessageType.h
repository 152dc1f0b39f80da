#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The phases an interaction message reports. Files list them out of value order.
namespace ZKInteractionMessageType
{
enum eInteractionMessageType : int
{
    kBegin = 0,
    kInterrupt = 1,
    kEnd = 2,
};
}

template <>
ZKUPropertyTraits<ZKInteractionMessageType::eInteractionMessageType>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const&
ZKUPropertyTraits<ZKInteractionMessageType::eInteractionMessageType>::getEnumDesc();
