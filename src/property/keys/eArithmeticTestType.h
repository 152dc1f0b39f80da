/*
 * Defines the comparison operators as int values and declares the name table that goes with them,
 * whose definitions are in the matching source.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The comparison operators of data-driven value tests.
enum eArithmeticTestType : int
{
    // The values have no gaps and follow the order of the description's entries, so a value is
    // also its entry's index: 4 is GreaterThan either way.
    kArithmeticTestTypeLessThan = 0,
    kArithmeticTestTypeLessThanOrEqual = 1,
    kArithmeticTestTypeEqual = 2,
    kArithmeticTestTypeGreaterThanOrEqual = 3,
    kArithmeticTestTypeGreaterThan = 4,
    kArithmeticTestTypeNotEqual = 5,
};

// An explicit specialisation must be declared before its first use, or the program is ill-formed
// without the compiler having to say so. Code that uses this description therefore includes this
// header and not just the traits template.
template <>
ZKUPropertyTraits<eArithmeticTestType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eArithmeticTestType>::getEnumDesc();
