/*
 * Builds the ranged interpolation updater from a description, binding six inputs that each have a
 * default variable name and a fallback constant.
 */
#include "logic/rules/ZKFloatRangedInterpolationPropertyUpdaterFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKFloatRangedInterpolationPropertyUpdater.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyConstant.h"

namespace
{
// With these constants the window runs from 0 to 1 and the interpolant sits at its lower edge, so
// the result is the minimum.
constexpr float kZero = 0.0f;
constexpr float kOne = 1.0f;
} // namespace

IZKAction* ZKFloatRangedInterpolationPropertyUpdaterFactory::build(IZKPropertyMap const& description,
                                                                   IZKPropertyMap& table,
                                                                   ZKPropertyKey const& target) const
{
    ZKPropertyKey const& zero = ZKPropertyConstant::kZeroPropertyKey;
    ZKPropertyKey const& one = ZKPropertyConstant::kOnePropertyKey;
    // The braces fill Inputs by position, in the order its fields are declared. All six have the
    // same type, so a swapped pair would still compile and silently change the result.
    return new (kAllocBucketGeneral) ZKFloatRangedInterpolationPropertyUpdater(
        table, target,
        {bind(description, table, kMinimumValueToken, zero, kDefaultMinimum),
         bind(description, table, kMaximumValueToken, zero, kDefaultMaximum),
         bind(description, table, kInterpolantToken, zero, kZero),
         bind(description, table, kMinThresholdValueToken, zero, kZero),
         bind(description, table, kMaxThresholdValueToken, one, kOne),
         bind(description, table, kDefaultValuePropertyToken, one, kOne)});
}
