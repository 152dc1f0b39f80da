#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKActionFactory.h"

// Builds the action T from its description alone; T reads the description itself.
template <class T> class ZKDescribedActionFactory final : public IZKActionFactory
{
public:
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        return description ? new (kAllocBucketGeneral) T(std::move(description)) : nullptr;
    }
};
