/*
 * Tests a flag against an expected value, in threshold mode only at the moment of change. The
 * caller holds the previous value in last, while this object holds the settings and the last check
 * time.
 */
#include "logic/rules/ZKBoolComparison.h"

#include "logic/rules/ZKValueTestSettings.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

// The settings are read from mDescription because the parameter has been moved from; mDescription
// must therefore stay declared before them.
ZKBoolComparison::ZKBoolComparison(ZKURefCountedConstPtr<IZKPropertyMap> description,
                                   ZKUTimekeeper const& timekeeper)
    : mDescription(std::move(description)), mTimekeeper(timekeeper),
      mExpected(mDescription->getBool(kTestValueBoolToken, ZKValueTestSettings::kFalse)),
      mThresholdMode(ZKValueTestSettings::thresholdMode(*mDescription)),
      mResetTime(ZKValueTestSettings::resetTime(*mDescription))
{
}

bool ZKBoolComparison::compareValue(bool const& value, bool& last)
{
    if (mThresholdMode)
    {
        ZKValueTestSettings::restartIfStale(mTimekeeper, mResetTime, mLastCheckTime, value, last);
    }
    // In threshold mode with true expected, the values false, true, true give false, true, false
    // if no restart intervenes: the third equals last.
    bool const result = value == mExpected && !(mThresholdMode && value == last);
    // Stored only after the test, which needs the previous value.
    last = value;
    return result;
}
