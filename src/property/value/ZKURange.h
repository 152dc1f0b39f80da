#pragma once
#include "property/value/ZKUIRange.h"

// A range with its bounds stored as given: nothing requires min <= max.
template <class T> class ZKURange : public ZKUIRange<T>
{
public:
    ZKURange(T const& min, T const& max) : mMin(min), mMax(max) {}

    // A NaN float input gives max (when min < max).
    T const& clamp(T const& v) const override
    {
        T const& below = v < mMax ? v : mMax;
        return mMin < below ? below : mMin;
    }

    // Computed in T: for int the division truncates toward zero.
    T transform(T const& v, ZKUIRange<T> const& from) const override
    {
        T const& a = from.getMin();
        T const& b = from.getMax();
        if (b > a)
        {
            return mMin + (mMax - mMin) * (v - a) / (b - a);
        }
        return mMin;
    }

    bool insideRangeInclusive(T const& v) const override { return mMin <= v && v <= mMax; }
    T const& getMin() const override { return mMin; }
    T const& getMax() const override { return mMax; }

    void include(T const& v) override
    {
        if (v < mMin)
        {
            mMin = v;
        }
        if (mMax < v)
        {
            mMax = v;
        }
    }

private:
    T mMin;
    T mMax;
};
