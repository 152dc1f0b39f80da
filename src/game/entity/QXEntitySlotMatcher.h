#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "property/value/IZKPropertyMap.h"

#include <vector>

class IZKEntity;
class IZKUPropertyMapCache;

// Which build item descriptions a building point takes, in build order. The candidates (every
// cached description with "BuildingTags") are gathered from the property-map cache on the first
// query and kept until invalidateCache; one matcher serves all of build mode.
class QXEntitySlotMatcher
{
public:
    static constexpr eAllocBucket kAllocBucket = kAllocBucketLoading;
    using Descriptions =
        std::vector<ZKURefCountedPtr<IZKPropertyMap>, ZKAllocator<ZKURefCountedPtr<IZKPropertyMap>, kAllocBucket>>;

    // Build order: "BuildPriority" ascending (default 1), then "DescriptionName", a missing name
    // first.
    struct PropertyMapPriorityCompare
    {
        bool operator()(ZKURefCountedPtr<IZKPropertyMap> const& a, ZKURefCountedPtr<IZKPropertyMap> const& b) const;
    };

    explicit QXEntitySlotMatcher(IZKUPropertyMapCache& cache) : mCache(cache) {}

    // Appends to out (callers pass it empty) the candidates whose tags the building point's
    // "AllowedTags" lists and its "ProhibitedTags" does not, then sorts it. Nothing for a null
    // building point or one without "AllowedTags".
    void getEntityDescriptionsMatching(IZKPropertyMap const* buildingPoint, Descriptions& out);
    // The candidates of a slot: those of its "BuildingPoint".
    void getSlotCandidates(IZKEntity& slot, Descriptions& out);
    // The candidates are gathered again on the next query: the cached descriptions changed.
    void invalidateCache();

private:
    void gatherCandidates();

    IZKUPropertyMapCache& mCache;
    Descriptions mCandidates;
    bool mStale = true;
};
