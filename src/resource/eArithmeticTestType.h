/*
 * Defines the comparison operators as an int enum and declares the specialisations that describe
 * it to the property system.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// Comparison operators of data-driven tests.
enum eArithmeticTestType : int
{
    kTestLessThan = 0,
    kTestLessThanOrEqual = 1,
    kTestEqual = 2,
    kTestGreaterThanOrEqual = 3,
    kTestGreaterThan = 4,
    kTestNotEqual = 5,
};

// Declared here so that users do not instantiate the general template instead.
template <>
ZKUPropertyTraits<eArithmeticTestType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eArithmeticTestType>::getEnumDesc();
