#pragma once
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKDataSourceReader.h"
#include "logic/rules/ZKPropertyComparison.h"
#include "property/keys/ZKPropKeys.h"

class ZKEntityDataSourceRegistry;

// Builds ZKPropertyComparison<T>: the constant under the factory's value key ("BoolValue",
// "IntValue", ...; T's zero when absent), the variable "PropertyKey" (required: without it nothing
// is built and the error is reported), "ArithmeticTestType" (default Equal) and "DataSource".
template <class T> class ZKPropertyComparisonFactory final : public IZKComparisonFactory
{
public:
    ZKPropertyComparisonFactory(ZKPropertyKey const& valueKey, IZKDataSourceContainer const& sources,
                                ZKEntityDataSourceRegistry const& registry, IZKErrorHandler& errors)
        : mValueKey(valueKey), mSources(sources), mRegistry(registry), mErrors(errors)
    {
    }

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        ZKPropertyKey const* const key =
            description ? description->getCheckedPointer<ZKPropertyKey>(kPropertyKeyToken) : nullptr;
        if (key == nullptr)
        {
            mErrors.report("A property comparison names no \"PropertyKey\"; it is left out");
            return nullptr;
        }
        static T const sZero{};
        return new (kAllocBucketLoading) ZKPropertyComparison<T>(
            description->getPropertyConst<T>(mValueKey, sZero), *key,
            description->getPropertyConst<eArithmeticTestType>(kArithmeticTestTypeToken, kTestEqual),
            ZKDataSourceReader::read(*description, kDataSourceToken, mRegistry), mSources);
    }

private:
    ZKPropertyKey mValueKey;
    IZKDataSourceContainer const& mSources;
    ZKEntityDataSourceRegistry const& mRegistry;
    IZKErrorHandler& mErrors;
};
