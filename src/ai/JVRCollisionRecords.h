#pragma once
#include "ai/JVRAllocBuckets.h"
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

// When an animal last collided with each entity, one record per GUID. A collision within the
// window after the last one with the same entity is suppressed and moves the window on, so a
// steady contact stays quiet; records of entities that have gone are purged every few seconds.
class JVRCollisionRecords
{
public:
    static constexpr float kSuppressionWindow = 2.0f;
    static constexpr float kPurgeInterval = 5.0f;

    JVRCollisionRecords();

    // True (and the record's time moved to now) when the entity collided less than the window ago.
    bool hadRecentCollision(ZKEntityHandle const& entity, float now);
    void recordCollision(ZKEntityHandle const& entity, float now);
    // Drops the records whose entities no longer resolve, at most once per purge interval.
    void removeDeadEntries(float now);
    std::size_t size() const { return mRecords.size(); }

private:
    struct Record
    {
        ZKEntityHandle entity;
        float time;
    };

    Record* find(unsigned int guid);

    std::vector<Record, ZKAllocator<Record, JVRAllocBuckets::kPerception>> mRecords;
    float mLastPurge = kPurgeInterval;
};
