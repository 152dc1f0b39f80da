#pragma once
#include "core/math/ZKUSafeHandledPtrBase.h"

// Base of every object that ZKUSafeHandledPtr can point at. The object's own handle holds the
// record that its safe pointers share; destroying the object clears the record, so they read null.
class ZKUSafeHandled
{
public:
    ZKUSafeHandled() = default;
    // A copy is another object: pointers to the original do not follow it.
    ZKUSafeHandled(ZKUSafeHandled const&) {}
    ZKUSafeHandled& operator=(ZKUSafeHandled const&) { return *this; }
    virtual ~ZKUSafeHandled();

    // The own handle, whose record is made on first demand. Without memory for the record the
    // handle stays invalid, and pointers made from it read null.
    ZKUSafeHandledPtrBase const& getSafeHandledPtrBase() const;

private:
    mutable ZKUSafeHandledPtrBase mOwnHandle;
};
