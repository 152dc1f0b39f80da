#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKAlwaysTrueComparison.h"

// Builds a test that always passes, whatever the description says.
class ZKAlwaysTrueComparisonFactory final : public IZKComparisonFactory
{
public:
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap>) override
    {
        return new (kAllocBucketGeneral) ZKAlwaysTrueComparison();
    }
};
