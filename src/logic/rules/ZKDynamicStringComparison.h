#pragma once
#include "core/string/ZKStringToken.h"
#include "logic/rules/IZKComparison.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/keys/ZKPropertyKey.h"

class ZKUTimekeeper;

// Tests a string-token variable of a variable table against a token: equal, or in not-equal mode
// different; in threshold mode only on the check at which the variable has just become so. A
// missing variable reads as the empty token; a destroyed table fails the check.
class ZKDynamicStringComparison final : public IZKComparison
{
public:
    ZKDynamicStringComparison(ZKUTimekeeper const& timekeeper, IZKPropertyMap* table,
                              ZKPropertyKey const& key, ZKStringToken const& test, bool notEqual,
                              bool thresholdMode, int resetTime);

    bool compare() override;

private:
    ZKStringToken read() const;

    ZKUTimekeeper const& mTimekeeper;
    ZKVariableTableRef mTable;
    ZKPropertyKey mKey;
    ZKStringToken mTest;
    bool mNotEqual;
    bool mThresholdMode;
    ZKStringToken mLast;
    int mResetTime;
    int mLastCheckTime = 0;
};
