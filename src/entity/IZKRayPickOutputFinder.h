#pragma once
#include "core/memory/eAllocBucket.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKRayPickOutputOperator;
struct ZKRayPickOutput;

// Chooses among the picks under a player's cursor.
class IZKRayPickOutputFinder
{
public:
    using Operators = std::vector<IZKRayPickOutputOperator*, ZKAllocator<IZKRayPickOutputOperator*, kAllocBucketGeneral>>;

    virtual ~IZKRayPickOutputFinder() = default;
    // The nearest pick every operator accepts (an empty list accepts every pick), or null.
    virtual ZKRayPickOutput const* findRayPickOutput(Operators const& operators) const = 0;
};
