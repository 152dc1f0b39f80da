#pragma once

// A test of one item.
template <class T> class IZKPredicate
{
public:
    virtual ~IZKPredicate() = default;
    virtual bool check(T const& item) const = 0;
};
