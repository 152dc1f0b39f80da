#pragma once

// A closed interval of float or int values, for code that tests, clamps or rescales values against
// bounds it does not own.
template <class T> class ZKUIRange
{
public:
    // v limited to [min, max]: max when v is not below max, then min when that is not above min.
    virtual T const& clamp(T const& v) const = 0;
    // v mapped linearly from `from` onto this range, not clamped; this range's min when `from` is
    // empty or inverted.
    virtual T transform(T const& v, ZKUIRange<T> const& from) const = 0;
    // min <= v <= max.
    virtual bool insideRangeInclusive(T const& v) const = 0;
    virtual T const& getMin() const = 0;
    virtual T const& getMax() const = 0;
    // Widens the range to take in v.
    virtual void include(T const& v) = 0;

protected:
    ~ZKUIRange() = default;
};
