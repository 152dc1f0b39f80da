#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/eArithmeticTestType.h"

class ZKUTimekeeper;

// The arithmetic test of a float against a threshold: the table's variable named by
// "TestValueName" when there is one, else "TestValueFloat". In threshold mode a test passes only on
// the check at which the value crosses into the tested range; a crossing made while the test went
// unchecked for longer than the reset time does not count. The value -999.9 means "no value".
class ZKFloatComparison
{
public:
    using Value = float;
    // Within this, two floats are equal.
    static constexpr float kEpsilon = 0.0055f;
    static constexpr float kNoValue = -999.9f;

    // Reads its settings from the description, which it keeps; table may be null.
    ZKFloatComparison(ZKURefCountedConstPtr<IZKPropertyMap> description, IZKPropertyMap* table,
                      ZKUTimekeeper const& timekeeper);

    // Tests value and remembers it in last (not for "no value"). "NotEqual" never passes here.
    bool compareValue(float const& value, float& last);

private:
    float getThreshold() const;
    bool test(float value, float last, float threshold) const;

    ZKURefCountedConstPtr<IZKPropertyMap> mDescription;
    ZKVariableTableRef mTable;
    ZKPropertyKey const& mThresholdName;
    ZKUTimekeeper const& mTimekeeper;
    float const& mThreshold;
    eArithmeticTestType const& mTest;
    bool const& mThresholdMode;
    int mResetTime;
    int mLastCheckTime = 0;
};
