/*
 * Lets one component template serve several value types: the template asks for a role, such as
 * Keys::coefficient(), and the specialisation for T answers with that type's own token. The
 * primary template is declared but not defined, so an unsupported T fails to compile.
 */
#pragma once
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <limits>

// The description keys and default bounds of the value components, per value type.
template <class T> struct ZKAOperatorValueKeys;

// The default bounds span the whole int range, so limiting an int to them changes nothing.
template <> struct ZKAOperatorValueKeys<int>
{
    static ZKPropertyKey const& value() { return kIntValueToken; }
    static ZKPropertyKey const& coefficient() { return kIntCoefficientToken; }
    static ZKPropertyKey const& multiplicand() { return kIntMultiplicandToken; }
    static ZKPropertyKey const& divisor() { return kIntDivisorToken; }
    static ZKPropertyKey const& dividend() { return kIntDividendToken; }
    static ZKPropertyKey const& minimum() { return kMinValueIntToken; }
    static ZKPropertyKey const& maximum() { return kMaxValueIntToken; }
    static constexpr int kDefaultMinimum = std::numeric_limits<int>::min();
    static constexpr int kDefaultMaximum = std::numeric_limits<int>::max();
};

// Has value() alone: a template that asks for coefficient() or a default bound with unsigned int
// does not compile.
template <> struct ZKAOperatorValueKeys<unsigned int>
{
    static ZKPropertyKey const& value() { return kUnsignedIntValueToken; }
};

// The default lower bound is the smallest positive normalised float, not the most negative one:
// float counters never go below it.
template <> struct ZKAOperatorValueKeys<float>
{
    static ZKPropertyKey const& value() { return kFloatValueToken; }
    static ZKPropertyKey const& coefficient() { return kFloatCoefficientToken; }
    static ZKPropertyKey const& multiplicand() { return kFloatMultiplicandToken; }
    static ZKPropertyKey const& divisor() { return kFloatDivisorToken; }
    static ZKPropertyKey const& dividend() { return kFloatDividendToken; }
    // The float bounds use the tokens without a type in their names; the int bounds have tokens of
    // their own.
    static ZKPropertyKey const& minimum() { return kMinValueToken; }
    static ZKPropertyKey const& maximum() { return kMaxValueToken; }
    // About 1.18e-38, so 0 lies below it: limiting 0 to this bound gives the tiny positive number.
    static constexpr float kDefaultMinimum = std::numeric_limits<float>::min();
    static constexpr float kDefaultMaximum = std::numeric_limits<float>::max();
};
