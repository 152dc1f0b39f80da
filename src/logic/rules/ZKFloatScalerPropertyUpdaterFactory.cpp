/*
 * Builds a scaler updater from a description by binding its two factors, each with a default
 * variable name and a fallback constant.
 */
#include "logic/rules/ZKFloatScalerPropertyUpdaterFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKFloatScalerPropertyUpdater.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyConstant.h"

namespace
{
// Applies only where the scale variable is absent: a source of 30 then gives 9.99, and with the
// source absent too the product is 0.
constexpr float kScale = 0.333f;
constexpr float kSource = 0.0f;
} // namespace

IZKAction* ZKFloatScalerPropertyUpdaterFactory::build(IZKPropertyMap const& description,
                                                      IZKPropertyMap& table,
                                                      ZKPropertyKey const& target) const
{
    ZKPropertyKey const& zero = ZKPropertyConstant::kZeroPropertyKey;
    return new (kAllocBucketGeneral)
        ZKFloatScalerPropertyUpdater(table, target, bind(description, table, kScaleValueToken, zero, kScale),
                                     bind(description, table, kSourceValueToken, zero, kSource));
}
