#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKEntity;
class IZKEntityMgr;
class hkpAllCdBodyPairCollector;
class hkpCollidable;
class hkpWorld;

// The entities whose bodies penetrate a collidable, as the world's filter lets them meet it; an
// entity is listed once for each of its penetrating bodies.
class ZKHavokEntityInCollidableCollector
{
public:
    using EntityList = std::vector<IZKEntity*, ZKAllocator<IZKEntity*, static_cast<eAllocBucket>(13)>>;

    ZKHavokEntityInCollidableCollector(hkpWorld& world, IZKEntityMgr const& entities)
        : mWorld(world), mEntities(entities)
    {
    }
    virtual ~ZKHavokEntityInCollidableCollector() = default;

    void collectEntities(hkpCollidable const& collidable, EntityList& out) const;
    // The same through the caller's pair list, whose room is reused.
    void collectEntities(hkpCollidable const& collidable, hkpAllCdBodyPairCollector& pairs, EntityList& out) const;

protected:
    hkpWorld& getWorld() const { return mWorld; }
    IZKEntityMgr const& getEntities() const { return mEntities; }

private:
    hkpWorld& mWorld;
    IZKEntityMgr const& mEntities;
};
