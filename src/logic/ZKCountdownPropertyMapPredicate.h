#pragma once
#include "logic/IZKPropertyMapPredicate.h"
#include "logic/ZKStoredPropertyMapState.h"

// Counts checks per checked map: the last check of each period gives the configured result, the
// others its negation; a period of 1 or less gives the result every time. The counter lives in the
// checked map, under the predicate's id.
class ZKCountdownPropertyMapPredicate final : public IZKPropertyMapPredicate
{
public:
    ZKCountdownPropertyMapPredicate(unsigned int id, int period, bool result)
        : mPeriod(period), mResult(result), mRemaining(id, period)
    {
    }

    bool check(IZKPropertyMap& map) override;

private:
    int mPeriod;
    bool mResult;
    ZKStoredPropertyMapState<int> mRemaining;
};
