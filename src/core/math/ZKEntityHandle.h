#pragma once
#include "core/math/ZKUSafeHandledPtr.h"

class IZKEntity;
class IZKEntityMgr;

// The program's reference to an entity: the entity's GUID, the entity it last stood for (a weak
// pointer) and the manager that finds the entity by GUID. When the entity dies and another takes
// its GUID (after loading, say), the handle finds the new one. GUID 0 means no entity: such a
// handle is never valid, even while it still reaches an entity.
class ZKEntityHandle
{
public:
    // GUID 0, no entity, no manager.
    static ZKEntityHandle const Null;

    constexpr ZKEntityHandle() = default;
    // Resolved through the manager on first use.
    ZKEntityHandle(unsigned int guid, IZKEntityMgr const* manager);
    ZKEntityHandle(IZKEntity* entity, IZKEntityMgr const* manager);
    // Takes the entity and its GUID (0 for null); the manager stays.
    ZKEntityHandle& operator=(IZKEntity* entity);

    // The entity, asked of the manager again when the cached one has died; null when none.
    IZKEntity const* getConst() const { return resolve(); }
    IZKEntity* operator->() { return resolve(); }
    bool isValid() const { return mGUID != 0 && resolve() != nullptr; }
    bool isNull() const { return !isValid(); }
    unsigned int getGUID() const { return mGUID; }

    // The entity's GUID, 0 for null. The manager is not asked.
    static unsigned int findGuid(IZKEntity* entity, IZKEntityMgr const* manager);

private:
    // Keeps the answer as the cached entity, also from const operations.
    IZKEntity* resolve() const;

    unsigned int mGUID = 0;
    mutable ZKUSafeHandledPtr<IZKEntity> mEntity;
    ZKUSafeHandledPtr<IZKEntityMgr const> mManager;
};
