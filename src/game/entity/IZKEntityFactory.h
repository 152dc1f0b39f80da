#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKEntity;
class IZKEntityGroup;
class IZKEntityMgr;
class IZKPropertyMap;
class ZKIdentifier;

// Turns a creation map into a live entity with its components, controllers and sub-entities.
// The game supplies it; the entity manager is its caller and puts the results into the world.
class IZKEntityFactory
{
public:
    virtual ~IZKEntityFactory() = default;
    // The new entity, added (after its parent, with its sub-entities) to group; null when the
    // creation map cannot be built. The entity's count of references is 0: the caller takes one.
    virtual IZKEntity* createEntity(ZKURefCountedPtr<IZKPropertyMap> creationMap, ZKIdentifier const& groupId,
                                    IZKEntityGroup& group, unsigned int const& parentGUID,
                                    IZKEntityMgr& entityMgr) = 0;
    // Whether the following creations are in the nursery, until changed.
    virtual void setCreatingInNursery(bool inNursery) = 0;
};
