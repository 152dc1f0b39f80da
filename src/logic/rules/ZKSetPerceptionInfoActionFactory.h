#pragma once
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKActionFactory.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKVariableTableRef.h"
#include "property/value/IZKPropertyMap.h"

class IZKUTimekeeper;

// Builds the perception-value action T (which reads the rest of the description itself) on the
// factory's timekeeper. An action that would write a perception value needs the table it reads its
// bounds from and the live entity whose records it writes: without either nothing is built.
template <class T> class ZKSetPerceptionInfoActionFactory final : public IZKActionFactory
{
public:
    explicit ZKSetPerceptionInfoActionFactory(IZKUTimekeeper const& timekeeper) : mTimekeeper(timekeeper) {}

    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        if (!description || ZKVariableTableRef::read(*description) == nullptr ||
            ZKComparisonDescription::readLiveEntity(*description) == nullptr)
        {
            return nullptr;
        }
        return new (kAllocBucketGeneral) T(std::move(description), mTimekeeper);
    }

private:
    IZKUTimekeeper const& mTimekeeper;
};
