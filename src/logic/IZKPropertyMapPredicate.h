#pragma once
#include "core/math/ZKURefCounted.h"

class IZKPropertyMap;

// A test on a property map, shared through counted pointers.
class IZKPropertyMapPredicate : public ZKURefCounted
{
public:
    virtual ~IZKPropertyMapPredicate() = default;
    virtual bool check(IZKPropertyMap& map) = 0;
};
