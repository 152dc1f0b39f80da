#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/memory/eAllocBucket.h"

class IZKPropertyMap;

// A test on a property map, shared through counted pointers.
class IZKPropertyMapPredicate : public ZKURefCounted
{
public:
    // Where predicates and the factories of their kinds live.
    static constexpr eAllocBucket kAllocBucketPredicates = kAllocBucketLoading;

    virtual ~IZKPropertyMapPredicate() = default;
    // Only state kept per checked map (a countdown's counter) is written to the map.
    virtual bool check(IZKPropertyMap& map) = 0;
};
