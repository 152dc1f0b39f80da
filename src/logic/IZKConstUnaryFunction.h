#pragma once

// A call made on each item of a collection that the caller may not change.
template <class T> class IZKConstUnaryFunction
{
public:
    virtual ~IZKConstUnaryFunction() = default;
    virtual void execute(T const& item) = 0;
};
