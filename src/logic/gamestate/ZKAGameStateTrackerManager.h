#pragma once
#include "logic/gamestate/IZKDataSourceContainer.h"
#include "property/value/ZKUMapImpl.h"

class IZKGameStateTracker;

// The installed tracker of each data source (owned), sorted by source; also the container through
// which everything else reads a source's variables.
class ZKAGameStateTrackerManager final : public IZKDataSourceContainer
{
public:
    ZKAGameStateTrackerManager() = default;
    ZKAGameStateTrackerManager(ZKAGameStateTrackerManager const&) = delete;
    ZKAGameStateTrackerManager& operator=(ZKAGameStateTrackerManager const&) = delete;
    ~ZKAGameStateTrackerManager() override;

    // Null when the source has none.
    IZKGameStateTracker* getTracker(ZKDataSourceType source) const;
    // Destroys the source's current tracker (its operators stop listening), then installs tracker.
    void insertTracker(ZKDataSourceType source, IZKGameStateTracker* tracker);
    // Destroys and forgets the source's tracker; nothing when it has none.
    void removeTracker(ZKDataSourceType source);
    ZKURefCountedConstPtr<IZKPropertyMap> getData(ZKDataSourceType source) const override;
    unsigned long size() const { return mTrackers.size(); }

private:
    using Trackers = ZKUMapImpl<ZKDataSourceType, IZKGameStateTracker*, kAllocBucketGeneral>;

    // Destroys the source's tracker object only; the entry stays.
    void deleteTracker(ZKDataSourceType source);

    Trackers mTrackers;
};
