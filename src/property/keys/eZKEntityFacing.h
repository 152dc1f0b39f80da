#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// Which side of an entity faces the observer. Files name the values with the enumeration's prefix.
enum eZKEntityFacing : int
{
    eZKEntityFacing_None = 0,
    eZKEntityFacing_Front = 1,
    eZKEntityFacing_Side = 2,
    eZKEntityFacing_Back = 3,
};

template <>
ZKUPropertyTraits<eZKEntityFacing>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eZKEntityFacing>::getEnumDesc();
