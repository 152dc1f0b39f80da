/*
 * Serves both as the factory that callers use and as the float test factory it draws on, so
 * create() can make the inner test from the same description.
 */
#pragma once
#include "logic/rules/IZKComparisonFactory.h"
#include "logic/rules/ZKFloatComparisonFactory.h"

// Builds time-since-reachable tests with their float tests; both count on the timekeeper.
class ZKPerceptionInfoTimeSinceReachableComparisonFactory final : public IZKComparisonFactory,
                                                                  public ZKFloatComparisonFactory
{
public:
    explicit ZKPerceptionInfoTimeSinceReachableComparisonFactory(ZKUTimekeeper const& timekeeper)
        : ZKFloatComparisonFactory(timekeeper), mTimekeeper(timekeeper)
    {
    }

    IZKComparison* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    using ZKFloatComparisonFactory::create;
    // Kept here as well as given to the base, because create() hands it to each comparison; it
    // must outlive them, as they hold a reference.
    ZKUTimekeeper const& mTimekeeper;
};
