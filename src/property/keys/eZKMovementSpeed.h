#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The speed class of a moving character. Files name the values with the enumeration's prefix.
enum eZKMovementSpeed : int
{
    eZKMovementSpeed_Stopped = 0,
    eZKMovementSpeed_Slow = 1,
    eZKMovementSpeed_Medium = 2,
    eZKMovementSpeed_Fast = 3,
};

template <>
ZKUPropertyTraits<eZKMovementSpeed>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eZKMovementSpeed>::getEnumDesc();
