/*
 * Counts mTimeLeft down by the frame time at each compare, so the countdown advances only when it
 * is checked, and checking twice in a frame takes the frame time off twice. The constructor, reset
 * and an expired countdown all go through draw, which sets either a new time or the disabled mark.
 */
#include "logic/rules/ZKRandomCountdownComparison.h"

#include "core/math/ZKRuntimeRand.h"
#include "core/math/ZKUTimekeeper.h"
#include "property/value/IZKPropertyMap.h"

#include <cmath>

namespace
{
bool isDisabled(float value)
{
    // Compared with a tolerance, so a bound such as -1.003 also counts as disabled.
    return std::fabs(value - -1.0f) <= 0.0055f;
}
} // namespace

ZKRandomCountdownComparison::ZKRandomCountdownComparison(IZKPropertyMap* table, ZKPropertyKey const& minKey,
                                                         ZKPropertyKey const& maxKey, bool ignoreInitialMin,
                                                         bool expected, ZKUTimekeeper const& timekeeper)
    : mTable(table), mMinKey(minKey), mMaxKey(maxKey), mIgnoreInitialMin(ignoreInitialMin),
      mExpected(expected), mTimekeeper(timekeeper)
{
    draw(true);
}

bool ZKRandomCountdownComparison::compare()
{
    bool fired = false;
    if (!isDisabled(mTimeLeft))
    {
        mTimeLeft -= mTimekeeper.getFrameDeltaInSeconds();
        if (mTimeLeft <= 0.0f)
        {
            // The overshoot is dropped: the next time starts afresh from the draw. If the draw
            // disables the countdown, this check still counts as fired.
            draw(false);
            fired = true;
        }
    }
    // While disabled, fired stays false, so the comparison passes at every check when the expected
    // result is false.
    return fired == mExpected;
}

void ZKRandomCountdownComparison::draw(bool initial)
{
    if (mTable.get() == nullptr)
    {
        mTimeLeft = kDisabled;
        return;
    }
    float const minimum = readBound(mMinKey);
    float const maximum = readBound(mMaxKey);
    if (isDisabled(minimum) || isDisabled(maximum))
    {
        mTimeLeft = kDisabled;
        return;
    }
    float const base = initial && mIgnoreInitialMin ? 0.0f : minimum;
    float const r = static_cast<float>(ZKRuntimeRand::rand()) / static_cast<float>(ZKRuntimeRand::kRandMax);
    // With bounds 2 and 5 and r = 0.5 this gives 2 + 3 * 0.5 = 3.5 seconds; an initial draw that
    // ignores the minimum gives 1.5, and can reach at most 3, not 5.
    mTimeLeft = base + (maximum - minimum) * r;
}

float ZKRandomCountdownComparison::readBound(ZKPropertyKey const& key) const
{
    float const* const value = mTable.get()->getCheckedPointer<float>(key);
    return value != nullptr ? *value : 0.0f;
}
