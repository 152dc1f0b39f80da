#pragma once
#include "property/keys/ZKPropertyKey.h"
#include "resource/eArithmeticTestType.h"

class IZKPropertyMap;
class ZKUTimekeeper;

// What the value tests share: the defaults their references fall back on, the threshold-mode
// settings and the restart of a stale threshold test.
class ZKValueTestSettings
{
public:
    static ZKPropertyKey const kNullKey;
    // The default variable of bool comparisons: "DefaultBool".
    static ZKPropertyKey const kDefaultBoolKey;
    static float const kZeroFloat;
    static bool const kFalse;
    static eArithmeticTestType const kEqualTest;
    static constexpr int kDefaultResetTime = 500;

    // "ThresholdTest", a reference into the description or to false.
    static bool const& thresholdMode(IZKPropertyMap const& description);
    // "ResetLastValueTime" in milliseconds, default 500.
    static int resetTime(IZKPropertyMap const& description);
    // The game clock in milliseconds, as the tests count it.
    static int now(ZKUTimekeeper const& timekeeper);

    // A threshold test checked again after more than resetTime forgets the value before the gap:
    // last becomes value, so the check cannot count as a crossing. Stamps the check's time.
    template <class T>
    static void restartIfStale(ZKUTimekeeper const& timekeeper, int resetTime, int& lastCheckTime,
                               T const& value, T& last)
    {
        int const time = now(timekeeper);
        if (time - lastCheckTime > resetTime)
        {
            last = value;
        }
        lastCheckTime = time;
    }
};
