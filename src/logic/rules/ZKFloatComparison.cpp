/*
 * Tests a float against a threshold and, in threshold mode, also against the value of the previous
 * check. compareValue fetches the threshold, deals with a stale last value, tests, and then stores
 * the new value. The caller holds that last value and has to pass the same variable at each check.
 */
#include "logic/rules/ZKFloatComparison.h"

#include "core/math/ZKUTimekeeper.h"
#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <cmath>

namespace
{
bool within(float a, float b)
{
    // The bound is inclusive, and a NaN on either side is never within it.
    return std::fabs(a - b) <= ZKFloatComparison::kEpsilon;
}
} // namespace

// Several members are references to what the description returns, so the description is held for
// as long as they are, and the defaults are named constants rather than temporaries. mDescription
// has to stay declared first, since the later initializers read through it.
ZKFloatComparison::ZKFloatComparison(ZKURefCountedConstPtr<IZKPropertyMap> description, IZKPropertyMap* table,
                                     ZKUTimekeeper const& timekeeper)
    : mDescription(std::move(description)), mTable(table),
      mThresholdName(mDescription->getPropertyKey(kTestValueNameToken, ZKValueTestSettings::kNullKey)),
      mTimekeeper(timekeeper),
      mThreshold(mDescription->getFloat(kTestValueFloatToken, ZKValueTestSettings::kZeroFloat)),
      mTest(mDescription->getPropertyConst<eArithmeticTestType>(kArithmeticTestTypeToken,
                                                                ZKValueTestSettings::kEqualTest)),
      mThresholdMode(ZKValueTestSettings::thresholdMode(*mDescription)),
      mResetTime(ZKValueTestSettings::resetTime(*mDescription))
{
}

bool ZKFloatComparison::compareValue(float const& value, float& last)
{
    float const threshold = getThreshold();
    if (mThresholdMode)
    {
        // Has to precede the test, which reads last.
        ZKValueTestSettings::restartIfStale(mTimekeeper, mResetTime, mLastCheckTime, value, last);
    }
    // Returning here skips the store, so the -999.9 marker is not taken for a previous value.
    if (within(value, kNoValue))
    {
        return false;
    }
    bool const result = test(value, last, threshold);
    last = value;
    return result;
}

float ZKFloatComparison::getThreshold() const
{
    // The constant applies when the table is gone, no name was given, or the name yields no float.
    IZKPropertyMap const* const table = mTable.get();
    float const* const named = table != nullptr && mThresholdName != ZKValueTestSettings::kNullKey
                                   ? table->getCheckedPointer<float>(mThresholdName)
                                   : nullptr;
    return named != nullptr ? *named : mThreshold;
}

bool ZKFloatComparison::test(float value, float last, float threshold) const
{
    // For less-than with threshold 10, going from 12 to 8 passes; a following 7 passes only
    // outside threshold mode, because last is then 8. Only the equal test uses the tolerance.
    bool const crossing = mThresholdMode;
    switch (mTest)
    {
    case kTestLessThan:
        return value < threshold && (!crossing || last >= threshold);
    case kTestLessThanOrEqual:
        return value <= threshold && (!crossing || last > threshold);
    case kTestEqual:
        return within(value, threshold) && (!crossing || !within(last, threshold));
    case kTestGreaterThanOrEqual:
        return value >= threshold && (!crossing || last < threshold);
    case kTestGreaterThan:
        return value > threshold && (!crossing || last <= threshold);
    default:
        return false;
    }
}
