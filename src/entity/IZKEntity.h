#pragma once
#include "core/math/ZKUSafeHandled.h"

// An entity of the world, as the engine core uses it. Being safe-handled lets handles and weak
// pointers notice its destruction.
class IZKEntity : public ZKUSafeHandled
{
public:
    // The entity's GUID, 0 for none.
    virtual unsigned int getId() const = 0;
};
