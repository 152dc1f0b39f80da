#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/rules/IZKComparison.h"

#include <vector>

// The members of an AND or OR group, in description order; the group owns them.
class ZKComparisonGroup : public IZKComparison
{
public:
    static constexpr eAllocBucket kAllocBucketMembers = kAllocBucketMemoryReporter;
    using Members = std::vector<IZKComparison*, ZKAllocator<IZKComparison*, kAllocBucketMembers>>;

    explicit ZKComparisonGroup(Members members) : mMembers(std::move(members)) {}
    ZKComparisonGroup(ZKComparisonGroup const&) = delete;
    ZKComparisonGroup& operator=(ZKComparisonGroup const&) = delete;
    ~ZKComparisonGroup() override;

    // Resets every member in order.
    void reset() override;

protected:
    Members const& getMembers() const { return mMembers; }

private:
    Members mMembers;
};
