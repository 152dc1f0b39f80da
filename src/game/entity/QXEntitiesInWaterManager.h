#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"

#include <span>
#include <vector>

class IZKEntity;
class IZKEntityMgr;

// Keeps "InWater" true exactly for the entities the last physics step reported in a water volume:
// "PrePhysicsSimStep" clears the marks it set, the step's collision messages set them again. A
// static entity counts only when it is an animal or a build item ("BuildingTags"). GUIDs of no
// entity are ignored. One per setting.
class QXEntitiesInWaterManager : public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucketList = static_cast<eAllocBucket>(13);
    static constexpr eAllocBucket kAllocBucketFlag = static_cast<eAllocBucket>(4);

    QXEntitiesInWaterManager(IZKUMessageHandler& handler, IZKEntityMgr const& entities);
    ~QXEntitiesInWaterManager() override;

    void processMessage(ZKUMessage const& message) override;
    std::span<ZKEntityHandle const> getEntitiesInWater() const { return mInWater; }

private:
    void onCollision(unsigned int guid, bool isStatic);
    void onRemovedFromWorld(ZKUMessage const& message);
    void clearMarks();
    void mark(IZKEntity& entity);

    std::vector<ZKEntityHandle, ZKAllocator<ZKEntityHandle, kAllocBucketList>> mInWater;
    IZKEntityMgr const& mEntities;
};
