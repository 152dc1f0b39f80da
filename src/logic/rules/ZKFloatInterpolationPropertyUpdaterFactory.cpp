/*
 * Turns a description into an interpolation updater by binding each input to an entry, a default
 * variable name and a fallback constant. The updater receives the table and target as given.
 */
#include "logic/rules/ZKFloatInterpolationPropertyUpdaterFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKFloatInterpolationPropertyUpdater.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyConstant.h"

namespace
{
// An interpolant of 0 selects the minimum: with all three constants in force the target becomes
// 484 + (32 - 484) * 0 = 484.
constexpr float kInterpolant = 0.0f;
} // namespace

IZKAction* ZKFloatInterpolationPropertyUpdaterFactory::build(IZKPropertyMap const& description,
                                                             IZKPropertyMap& table,
                                                             ZKPropertyKey const& target) const
{
    ZKPropertyKey const& zero = ZKPropertyConstant::kZeroPropertyKey;
    return new (kAllocBucketGeneral) ZKFloatInterpolationPropertyUpdater(
        table, target, bind(description, table, kMinimumValueToken, zero, kDefaultMinimum),
        bind(description, table, kMaximumValueToken, zero, kDefaultMaximum),
        bind(description, table, kInterpolantToken, zero, kInterpolant));
}
