#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"

class ZKUTimekeeper;

// Tests a flag against "TestValueBool". In threshold mode it passes only on the check at which the
// flag has just changed to the expected value.
class ZKBoolComparison
{
public:
    using Value = bool;

    // Reads its settings from the description, which it keeps.
    ZKBoolComparison(ZKURefCountedConstPtr<IZKPropertyMap> description, ZKUTimekeeper const& timekeeper);

    // Tests value and remembers it in last.
    bool compareValue(bool const& value, bool& last);

private:
    ZKURefCountedConstPtr<IZKPropertyMap> mDescription;
    ZKUTimekeeper const& mTimekeeper;
    bool const& mExpected;
    bool const& mThresholdMode;
    int mResetTime;
    int mLastCheckTime = 0;
};
