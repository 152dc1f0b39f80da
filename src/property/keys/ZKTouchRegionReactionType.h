#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// How an animal answers a touch on one of its body regions.
namespace ZKTouchRegionReactionType
{
enum eRegionReactionType : int
{
    kNoReaction = 0,
    kDoItLess = 1,
    kDoItMore = 2,
    kStop = 3,
    kNoChange = 4,
};
}

template <>
ZKUPropertyTraits<ZKTouchRegionReactionType::eRegionReactionType>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKTouchRegionReactionType::eRegionReactionType>::getEnumDesc();
