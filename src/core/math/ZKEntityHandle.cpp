/*
 * Resolves an entity handle through its weak pointer first and asks the manager by GUID only when
 * that pointer is empty.
 */
#include "core/math/ZKEntityHandle.h"

#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"

constinit ZKEntityHandle const ZKEntityHandle::Null;

ZKEntityHandle::ZKEntityHandle(unsigned int guid, IZKEntityMgr const* manager)
    : mGUID(guid), mManager(manager)
{
}

ZKEntityHandle::ZKEntityHandle(IZKEntity* entity, IZKEntityMgr const* manager)
    : mGUID(findGuid(entity, manager)), mEntity(entity), mManager(manager)
{
}

ZKEntityHandle& ZKEntityHandle::operator=(IZKEntity* entity)
{
    // No manager is needed, since the id is read from the entity itself.
    mGUID = findGuid(entity, nullptr);
    mEntity = entity;
    return *this;
}

unsigned int ZKEntityHandle::findGuid(IZKEntity* entity, IZKEntityMgr const*)
{
    return entity != nullptr ? entity->getId() : 0;
}

IZKEntity* ZKEntityHandle::resolve() const
{
    if (IZKEntity* const entity = mEntity.get())
    {
        return entity;
    }
    IZKEntityMgr const* const manager = mManager.get();
    if (manager == nullptr || mGUID == 0)
    {
        return nullptr;
    }
    IZKEntity* const found = manager->getEntityByGUID(mGUID);
    // A null answer is stored too, which leaves the pointer empty, so the next call asks the
    // manager again.
    mEntity = found;
    return found;
}
