#pragma once
#include "core/math/ZKURefCounted.h"
#include "property/value/PropertyTypeValuePair.h"

// Two typed values, the key and the value, shared through counted pointers. The pair owns both
// and never changes them after construction.
class IZKPropertyPair : public ZKURefCounted
{
public:
    virtual ~IZKPropertyPair() = default;
    virtual ZKPropertyValue const* first() const = 0;
    virtual ZKPropertyValue const* second() const = 0;
    virtual PropertyTypeValuePair const& getKeyTypeValuePair() const = 0;
    virtual PropertyTypeValuePair const& getValueTypeValuePair() const = 0;
};
