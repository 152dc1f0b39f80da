/*
 * Keeps the entities of one spawn as GUIDs rather than pointers, so one that has died elsewhere is
 * simply not found. Destruction and operators resolve each GUID through the entity manager at the
 * moment of use.
 */
#include "entity/ZKSpawnedObject.h"

#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityVectorGroup.h"
#include "logic/IZKPropertyMapOperator.h"

#include <algorithm>

ZKSpawnedObject::ZKSpawnedObject(ZKEntityVectorGroup& group, float spawnTime) : mSpawnTime(spawnTime)
{
    addObjects(group);
}

void ZKSpawnedObject::addObjects(ZKEntityVectorGroup& group)
{
    // Makes room for the whole group at once: with 3 GUIDs held and 2 entities in the group, space
    // for 5.
    reserveForMore(group.getNumEntities());
    for (IZKEntity* entity = group.getFirstEntity(); entity != nullptr; entity = group.getNextEntity())
    {
        mGUIDs.push_back(entity->getId());
    }
}

void ZKSpawnedObject::reserveForMore(unsigned long count)
{
    mGUIDs.reserve(mGUIDs.size() + count);
}

void ZKSpawnedObject::removeEntities(IZKEntityMgr& entities)
{
    // A manager may report removals at once; the list is emptied before it hears of any.
    auto const guids = std::move(mGUIDs);
    mGUIDs.clear();
    for (unsigned int guid : guids)
    {
        // Looked up just before use, so an entity that went during an earlier step of this loop is
        // skipped.
        if (IZKEntity* const entity = entities.getEntityByGUID(guid))
        {
            entities.destroyEntity(entity);
        }
    }
}

bool ZKSpawnedObject::eraseObject(unsigned int guid)
{
    auto const found = std::find(mGUIDs.begin(), mGUIDs.end(), guid);
    if (found == mGUIDs.end())
    {
        // False lets the pool go on to search its other spawned objects.
        return false;
    }
    mGUIDs.erase(found);
    return true;
}

bool ZKSpawnedObject::contains(unsigned int guid) const
{
    return std::find(mGUIDs.begin(), mGUIDs.end(), guid) != mGUIDs.end();
}

void ZKSpawnedObject::operate(IZKPropertyMapOperator& op, IZKEntityMgr const& entities) const
{
    for (unsigned int guid : mGUIDs)
    {
        if (IZKEntity* const entity = entities.getEntityByGUID(guid))
        {
            op.operate(*entity);
        }
    }
}
