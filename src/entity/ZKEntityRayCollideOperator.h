#pragma once
#include "core/math/ZKULineSegment.h"
#include "core/memory/ZKAllocator.h"
#include "entity/IZKEntityOperator.h"

#include <vector>

// Accepts the entities whose bodies the segment crosses and records a hit; each hit overwrites
// the record, so after a full pass it holds the last one in iteration order. A new operator is
// built for each cast.
class ZKEntityRayCollideOperator : public IZKEntityOperator
{
public:
    static constexpr eAllocBucket kAllocBucketIgnored = static_cast<eAllocBucket>(50);
    static constexpr eAllocBucket kAllocBucketFilters = static_cast<eAllocBucket>(13);

    // length is the ray's reach, handed to the physics query.
    ZKEntityRayCollideOperator(ZKULineSegment const& segment, float length)
        : mSegment(segment), mLength(length)
    {
    }

    // Once an entity is hit, no other is accepted.
    void setFirstHitOnly(bool firstHitOnly) { mFirstHitOnly = firstHitOnly; }
    void addEntityToIgnore(IZKEntity* entity) { mIgnored.push_back(entity); }
    // Not owned; an entity a filter rejects is not tested.
    void addFilter(IZKEntityOperator* filter) { mFilters.push_back(filter); }

    bool operateOnEnt(IZKEntity& entity) override;
    // Records the hit and accepts it; an override may keep, say, only the nearest.
    virtual bool handleEntityCollided(ZKUVector3 const& point, ZKUVector3 const& normal, IZKEntity& entity);

    IZKEntity* getHitEntity() const { return mpHitEntity; }
    ZKUVector3 const& getHitPoint() const { return mHitPoint; }
    ZKUVector3 const& getHitNormal() const { return mHitNormal; }
    // From the segment's origin to the hit point.
    float getHitDistance() const { return mHitDistance; }

protected:
    ZKULineSegment mSegment;
    float mLength;
    bool mFirstHitOnly = false;
    std::vector<IZKEntity*, ZKAllocator<IZKEntity*, kAllocBucketIgnored>> mIgnored;
    std::vector<IZKEntityOperator*, ZKAllocator<IZKEntityOperator*, kAllocBucketFilters>> mFilters;
    ZKUVector3 mHitPoint;
    ZKUVector3 mHitNormal;
    IZKEntity* mpHitEntity = nullptr;
    float mHitDistance = 0.0f;
};
