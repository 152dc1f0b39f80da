/*
 * Compares a table variable with a fixed token and remembers the token seen at the previous check.
 * The variable is read afresh each time, and in threshold mode the result also depends on that
 * memory.
 */
#include "logic/rules/ZKDynamicStringComparison.h"

#include "logic/rules/ZKValueTestSettings.h"
#include "property/value/IZKPropertyMap.h"

// mLast is filled by read(), which uses mTable and mKey, so both must stay declared before it in
// the class.
ZKDynamicStringComparison::ZKDynamicStringComparison(ZKUTimekeeper const& timekeeper, IZKPropertyMap* table,
                                                     ZKPropertyKey const& key, ZKStringToken const& test,
                                                     bool notEqual, bool thresholdMode, int resetTime)
    : mTimekeeper(timekeeper), mTable(table), mKey(key), mTest(test), mNotEqual(notEqual),
      mThresholdMode(thresholdMode), mLast(read()), mResetTime(resetTime)
{
}

bool ZKDynamicStringComparison::compare()
{
    if (mTable.get() == nullptr)
    {
        return false;
    }
    ZKStringToken const current = read();
    if (mThresholdMode)
    {
        ZKValueTestSettings::restartIfStale(mTimekeeper, mResetTime, mLastCheckTime, current, mLast);
    }
    bool const isTest = current == mTest;
    bool const wasTest = mLast == mTest;
    // Leaving stale restarts aside, in threshold mode with test B and a last value of A, reads of
    // A, B, B give false, true, false.
    bool const result =
        mNotEqual ? !isTest && (!mThresholdMode || wasTest) : isTest && (!mThresholdMode || !wasTest);
    mLast = current;
    return result;
}

ZKStringToken ZKDynamicStringComparison::read() const
{
    IZKPropertyMap const* const table = mTable.get();
    ZKStringToken const* const value =
        table != nullptr ? table->getCheckedPointer<ZKStringToken>(mKey) : nullptr;
    return value != nullptr ? *value : ZKStringToken();
}
