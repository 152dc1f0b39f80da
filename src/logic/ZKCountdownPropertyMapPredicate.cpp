#include "logic/ZKCountdownPropertyMapPredicate.h"

bool ZKCountdownPropertyMapPredicate::check(IZKPropertyMap& map)
{
    int& remaining = mRemaining.getStoredValue(map);
    // Tested before counting down, so that no period underflows the counter.
    if (remaining > 1)
    {
        --remaining;
        return !mResult;
    }
    remaining = mPeriod;
    return mResult;
}
