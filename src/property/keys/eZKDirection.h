/*
 * Numbers the directions and declares their property description.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// A direction relative to a character.
enum eZKDirection : int
{
    kDirectionNone = 0,
    // From here the values run clockwise seen from above, so opposites differ by two: Forward 1
    // and Back 3, Right 2 and Left 4.
    kDirectionForward = 1,
    kDirectionRight = 2,
    kDirectionBack = 3,
    kDirectionLeft = 4,
};

template <>
ZKUPropertyTraits<eZKDirection>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eZKDirection>::getEnumDesc();
