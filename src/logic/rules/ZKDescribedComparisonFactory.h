#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKComparisonFactory.h"

// Builds the test T from its description alone; T reads the description itself.
template <class T> class ZKDescribedComparisonFactory final : public IZKComparisonFactory
{
public:
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        return description ? new (kAllocBucketGeneral) T(std::move(description)) : nullptr;
    }
};
