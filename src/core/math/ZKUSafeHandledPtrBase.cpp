/*
 * Cuts all pointers that share a record off from its object.
 */
#include "core/math/ZKUSafeHandledPtrBase.h"

void ZKUSafeHandledPtrBase::setInvalid()
{
    if (mRecord)
    {
        mRecord->clearObject();
    }
}
