#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKActionFactory.h"

class IZKUTimekeeper;

// Builds the action T from its description and the timekeeper it reads.
template <class T> class ZKTimedActionFactory final : public IZKActionFactory
{
public:
    explicit ZKTimedActionFactory(IZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        return description ? new (kAllocBucketGeneral) T(std::move(description), mTimekeeper) : nullptr;
    }

private:
    IZKUTimekeeper const& mTimekeeper;
};
