#pragma once

// An order of items: true when a comes before b.
template <class T> class IZKComparer
{
public:
    virtual ~IZKComparer() = default;
    virtual bool compare(T const& a, T const& b) const = 0;
};
