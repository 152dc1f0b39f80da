#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The kinds of interaction between an entity and what it uses.
namespace ZKEntityInteractionType
{
enum eInteractionType : int
{
    kEat = 0,
    kUse = 1,
    kPerform = 2,
    kPlay = 3,
    kClaim = 4,
    kPickUp = 5,
    kNone = 6,
};
}

template <>
ZKUPropertyTraits<ZKEntityInteractionType::eInteractionType>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKEntityInteractionType::eInteractionType>::getEnumDesc();
