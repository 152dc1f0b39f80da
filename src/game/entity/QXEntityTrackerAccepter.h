#pragma once
#include "core/memory/ZKAllocator.h"
#include "entity/IZKEntityOperator.h"

#include <vector>

class ZKEntityTracker;

// Accepts or rejects an entity by whether one of the trackers now tracks it: a tracked entity
// answers acceptTracked, any other its opposite. A tracker whose entity was deleted tracks none.
class QXEntityTrackerAccepter : public IZKEntityOperator
{
public:
    static constexpr eAllocBucket kAllocBucketTrackers = static_cast<eAllocBucket>(13);
    using Trackers = std::vector<ZKEntityTracker*, ZKAllocator<ZKEntityTracker*, kAllocBucketTrackers>>;

    // The trackers are copied, not owned.
    QXEntityTrackerAccepter(Trackers const& trackers, bool acceptTracked)
        : mTrackers(trackers), mAcceptTracked(acceptTracked)
    {
    }

    bool operateOnEnt(IZKEntity& entity) override;

private:
    Trackers mTrackers;
    bool mAcceptTracked;
};
