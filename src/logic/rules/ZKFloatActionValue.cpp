/*
 * Works out the float that a setter stores, from settings taken once out of a description. The
 * constructor fixes keys and fallback constants; apply obtains the value through read and bounds
 * sums through clamp, and all lookups end in lookUp. No call changes the object, so the result
 * depends only on the arguments and the table's present content.
 */
#include "logic/rules/ZKFloatActionValue.h"

#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyConstant.h"

ZKFloatActionValue::ZKFloatActionValue(IZKPropertyMap const& description,
                                       ZKPropertyKey const& defaultValueKey)
    : mValueKey(description.getPropertyKey(kVarValueToken, defaultValueKey)),
      mValue(description.getFloat(kVarValueFloatToken, -1.0f)),
      mLowerKey(description.getPropertyKey(kMinVarValueToken, ZKPropertyConstant::kZeroPropertyKey)),
      mLower(description.getFloat(kMinVarValueFloatToken, -1.0f)),
      mUpperKey(description.getPropertyKey(kMaxVarValueToken, ZKPropertyConstant::kZeroPropertyKey)),
      mUpper(description.getFloat(kMaxVarValueFloatToken, -1.0f)),
      mPerSecond(description.getBool(kApplyValuePerSecondToken, false))
{
}

float ZKFloatActionValue::read(IZKPropertyMap const* table) const
{
    return lookUp(table, mValueKey, mValue);
}

// With current 5, value 2 and frameSeconds 0.5, per second gives 6 and add gives 7, both then
// clamped; otherwise the result is 2, unclamped.
float ZKFloatActionValue::apply(float current, bool add, float frameSeconds,
                                IZKPropertyMap const* table) const
{
    float const value = read(table);
    // Per second takes precedence, so add has no effect in that mode.
    if (mPerSecond)
    {
        return clamp(current + value * frameSeconds, table);
    }
    return add ? clamp(current + value, table) : value;
}

float ZKFloatActionValue::clamp(float value, IZKPropertyMap const* table) const
{
    // The lower bound is tested first and so wins if the bounds are reversed. A NaN fails both
    // tests and passes through.
    float const lower = lookUp(table, mLowerKey, mLower);
    if (value < lower)
    {
        return lower;
    }
    float const upper = lookUp(table, mUpperKey, mUpper);
    return value > upper ? upper : value;
}

float ZKFloatActionValue::lookUp(IZKPropertyMap const* table, ZKPropertyKey const& key, float constant)
{
    return table != nullptr ? table->getFloat(key, constant) : constant;
}
