#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "entity/ZKSpawnedObjectHandle.h"

#include <vector>

class IZKCountChangeCallback;
class IZKEntity;
class IZKEntityMgr;
class IZKPropertyMap;
class IZKPropertyMapOperator;
class IZKPropertyVector;
class IZKSettingManager;
class IZKSpawnedObjectOperator;
class IZKUTimekeeper;
class ZKSpawnedObject;
class ZKUTransform;

// Spawns entities from descriptions into the current setting, up to a maximum number of spawned
// objects, and keeps each spawn's entities together until all are gone. Every change of the free
// capacity is reported to the callbacks.
class ZKSpawningObjectPool : public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucketCallbacks = static_cast<eAllocBucket>(49);

    ZKSpawningObjectPool(IZKUMessageHandler& handler, IZKSettingManager const& settings, IZKUTimekeeper const& time,
                         unsigned long maxSpawns);
    // Forgets the spawned objects; their entities stay in the world.
    ~ZKSpawningObjectPool() override;

    // Null when the pool is full or there is no setting. An entity the manager fails to create
    // still takes its place in the pool.
    IZKEntity* spawnObject(ZKURefCountedPtr<IZKPropertyMap>& description,
                           ZKUTransform const* transform = nullptr);
    // Destroys the entities of every spawned object; one report of them all.
    void removeEntities();
    void removeSpawnedObject(ZKSpawnedObjectHandle const& handle);
    // Replaces the entity by one per map, placed relative to it, in its spawned object.
    bool replaceEntity(unsigned int guid, IZKPropertyVector const& replacements);
    void operateOnSpawnedObjects(IZKSpawnedObjectOperator& op);
    void applyOperatorToSpawnedObject(ZKSpawnedObjectHandle const& handle, IZKPropertyMapOperator& op);
    // Lowering removes nothing; further spawns wait until enough objects are gone.
    void setMaxSpawns(unsigned long maxSpawns);
    unsigned long getMaxSpawns() const { return mMaxSpawns; }
    unsigned long getCurrentSpawnCount() const { return mSpawned.size(); }
    void addCountChangeCallback(IZKCountChangeCallback* callback) { mCallbacks.push_back(callback); }

    // "EntityRemovedFromWorld": a spawned object whose last entity left is dropped.
    void processMessage(ZKUMessage const& message) override;

private:
    using Spawned = std::vector<ZKSpawnedObject*, ZKAllocator<ZKSpawnedObject*, kAllocBucketGeneral>>;

    IZKEntityMgr* entityManager() const;
    // Creates the description's entities into a new group and hands the group on.
    template <class Use>
    IZKEntity* create(IZKEntityMgr& entities, ZKURefCountedPtr<IZKPropertyMap> description, Use use);
    void dispatchCountChangeCallbacks(int change);

    IZKSettingManager const& mSettings;
    IZKUTimekeeper const& mTime;
    Spawned mSpawned;
    unsigned long mMaxSpawns;
    std::vector<IZKCountChangeCallback*, ZKAllocator<IZKCountChangeCallback*, kAllocBucketCallbacks>>
        mCallbacks;
};
