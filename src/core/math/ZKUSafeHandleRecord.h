#pragma once
#include "core/math/ZKURefCounted.h"

class ZKUSafeHandled;

// What every safe pointer to one object shares: the object, or null once it has been destroyed.
// The object's death clears the field; the record itself lives until its last pointer lets go.
class ZKUSafeHandleRecord : public ZKURefCounted
{
public:
    explicit ZKUSafeHandleRecord(ZKUSafeHandled* object) : mpObject(object) {}

    ZKUSafeHandled* getObject() const { return mpObject; }
    void clearObject() { mpObject = nullptr; }

private:
    ZKUSafeHandled* mpObject;
};
