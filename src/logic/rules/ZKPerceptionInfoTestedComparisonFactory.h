#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKBoolComparisonFactory.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKFloatComparisonFactory.h"
#include "logic/rules/ZKVariableTableRef.h"

// Builds the perception test T with the value test that TestFactory (the float or bool test
// factory, which this factory also is) makes from the same description and the animal's variable
// table. T reads the rest of the description itself.
template <class T, class TestFactory>
class ZKPerceptionInfoTestedComparisonFactory final : public IZKComparisonFactory, public TestFactory
{
public:
    explicit ZKPerceptionInfoTestedComparisonFactory(ZKUTimekeeper const& timekeeper)
        : TestFactory(timekeeper)
    {
    }

    using TestFactory::create;
    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        if (!description)
        {
            return nullptr;
        }
        ZKEntityHandle entity = ZKComparisonDescription::readEntity(*description);
        auto* const test = TestFactory::create(entity, description, ZKVariableTableRef::read(*description));
        return test != nullptr ? new (kAllocBucketGeneral) T(std::move(description), test) : nullptr;
    }
};

template <class T>
using ZKPerceptionInfoFloatComparisonFactory =
    ZKPerceptionInfoTestedComparisonFactory<T, ZKFloatComparisonFactory>;
template <class T>
using ZKPerceptionInfoHeadDistanceComparisonFactory = ZKPerceptionInfoFloatComparisonFactory<T>;
template <class T>
using ZKPerceptionInfoBoolComparisonFactory =
    ZKPerceptionInfoTestedComparisonFactory<T, ZKBoolComparisonFactory>;
