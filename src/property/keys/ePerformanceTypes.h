/*
 * Gives the performance types fixed numbers and declares the specialisations that describe them as
 * a property enumeration.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The kinds of performance an animal gives.
enum ePerformanceTypes : int
{
    kPerformanceTypeStageFront = 0,
    kPerformanceTypeChallenge1 = 1,
    kPerformanceTypeChallenge2 = 2,
    kPerformanceTypeChallenge3 = 3,
    kPerformanceTypePlay = 4,
    kPerformanceTypeRummage = 5,
    // None is 6, not 0: a value-initialised ePerformanceTypes is kPerformanceTypeStageFront, so
    // absence has to be set explicitly.
    kPerformanceTypeNone = 6,
};

template <>
ZKUPropertyTraits<ePerformanceTypes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ePerformanceTypes>::getEnumDesc();
