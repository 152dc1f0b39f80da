#pragma once
#include "core/math/ZKUSafeHandled.h"

class IZKEntity;

// The entity manager, as entity handles use it. Being safe-handled lets handles notice that the
// manager is gone.
class IZKEntityMgr : public ZKUSafeHandled
{
public:
    // The live entity with that GUID, or null.
    virtual IZKEntity* getEntityByGUID(unsigned int const& guid) const = 0;
};
