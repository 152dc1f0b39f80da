/*
 * Checks a description for its two keys and turns it into a comparison of game-state variables.
 * The data source of either side is resolved through the registry while building, whereas the
 * sources' data is first fetched when the comparison runs. The container passes on to each
 * comparison by reference and so has to outlive them all.
 */
#pragma once
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKDataSourceReader.h"
#include "logic/rules/ZKGameStatePropertyComparison.h"
#include "property/keys/ZKPropKeys.h"

class ZKEntityDataSourceRegistry;

// Builds ZKGameStatePropertyComparison<T> from "LeftHandSideKey" and "RightHandSideKey" (both
// required: without them nothing is built and the error is reported), "ArithmeticTestType"
// (default Equal), "DataSource" (left) and "SecondDataSource" (right).
template <class T> class ZKGameStatePropertyComparisonFactory final : public IZKComparisonFactory
{
public:
    ZKGameStatePropertyComparisonFactory(IZKDataSourceContainer const& sources,
                                         ZKEntityDataSourceRegistry const& registry, IZKErrorHandler& errors)
        : mSources(sources), mRegistry(registry), mErrors(errors)
    {
    }

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override
    {
        // A null description leaves both pointers null, so it takes the same path as a missing key
        // and is reported too.
        ZKPropertyKey const* const left =
            description ? description->getCheckedPointer<ZKPropertyKey>(kLeftHandSideKeyToken) : nullptr;
        ZKPropertyKey const* const right =
            description ? description->getCheckedPointer<ZKPropertyKey>(kRightHandSideKeyToken) : nullptr;
        // Both pointers are dereferenced below, so one missing key is enough to stop.
        if (left == nullptr || right == nullptr)
        {
            mErrors.report(
                "A game-state comparison lacks \"LeftHandSideKey\" or \"RightHandSideKey\"; it is left out");
            return nullptr;
        }
        // The keys are copied into the comparison, which keeps no hold on the description.
        return new (kAllocBucketLoading) ZKGameStatePropertyComparison<T>(
            *left, *right,
            description->getPropertyConst<eArithmeticTestType>(kArithmeticTestTypeToken, kTestEqual),
            getDataSource(*description, kDataSourceToken),
            getDataSource(*description, kSecondDataSourceToken), mSources);
    }

    ZKDataSourceType getDataSource(IZKPropertyMap const& description, ZKPropertyKey const& entry) const
    {
        // Both sides share this lookup and differ only in the entry they pass.
        return ZKDataSourceReader::read(description, entry, mRegistry);
    }

private:
    IZKDataSourceContainer const& mSources;
    ZKEntityDataSourceRegistry const& mRegistry;
    IZKErrorHandler& mErrors;
};
