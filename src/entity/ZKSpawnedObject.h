#pragma once
#include "core/memory/ZKAllocator.h"
#include "entity/ZKSpawnedObjectHandle.h"

#include <vector>

class IZKEntityMgr;
class IZKPropertyMapOperator;
class ZKEntityVectorGroup;

// The GUIDs of the entities one spawn produced, and when it happened.
class ZKSpawnedObject
{
public:
    ZKSpawnedObject(ZKEntityVectorGroup& group, float spawnTime);

    // Appends the GUIDs of the group's entities, in group order.
    void addObjects(ZKEntityVectorGroup& group);
    void reserveForMore(unsigned long count);
    // Destroys every entity still found and forgets all GUIDs.
    void removeEntities(IZKEntityMgr& entities);
    // Forgets the first occurrence of the GUID.
    bool eraseObject(unsigned int guid);
    bool isEmpty() const { return mGUIDs.empty(); }
    bool contains(unsigned int guid) const;
    // Runs the operator on every entity still found.
    void operate(IZKPropertyMapOperator& op, IZKEntityMgr const& entities) const;
    ZKSpawnedObjectHandle getHandle() const { return {mSpawnTime, this}; }
    bool operator==(ZKSpawnedObjectHandle const& handle) const { return handle.object == this; }

private:
    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucketLoading>> mGUIDs;
    float mSpawnTime;
};
