#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKDataSourceType.h"

#include <utility>
#include <vector>

class ZKEntityHandle;

// Hands each animal taking part in a data-driven sequence one of the eight animal data sources,
// so that data can address "the first animal" without knowing which entity it is.
class ZKEntityDataSourceRegistry
{
public:
    static constexpr eAllocBucket kAllocBucketSources = static_cast<eAllocBucket>(13);
    static constexpr unsigned int kNumAnimalSources = 8;

    ZKEntityDataSourceRegistry() { initializeAvailableDataSources(); }

    // Gives the entity the next free source; an entity that held one gives it back first. With
    // every source taken the entity gets none.
    void registerDataSourceForEntity(ZKEntityHandle& entity);
    // Takes the entity's source back; nothing for an entity without one.
    void unregisterDataSourceForEntity(ZKEntityHandle& entity);
    // kDataSourceNone for an entity without a source.
    ZKDataSourceType getDataSourceForEntity(ZKEntityHandle& entity) const;
    // The next free source, removed from the pool; kDataSourceNone when all are taken.
    ZKDataSourceType getAvailableDataSource();
    // The source handed out last, kDataSourceNone before the first: what data calls the current animal.
    ZKDataSourceType getLastHandedOut() const { return mLastHandedOut; }

private:
    using Assignment = std::pair<unsigned int, ZKDataSourceType>;
    using Assignments = std::vector<Assignment, ZKAllocator<Assignment, kAllocBucketSources>>;

    // "Animal01" to "Animal08", handed out from the last.
    void initializeAvailableDataSources();
    Assignments::iterator find(unsigned int guid);

    ZKDataSourceType mLastHandedOut = kDataSourceNone;
    std::vector<ZKDataSourceType, ZKAllocator<ZKDataSourceType, kAllocBucketSources>> mAvailable;
    Assignments mAssignments;
};
