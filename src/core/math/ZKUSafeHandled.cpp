#include "core/math/ZKUSafeHandled.h"

#include "core/memory/ZKMemoryOperators.h"

namespace
{
constexpr eAllocBucket kAllocBucketSafeHandleRecords = static_cast<eAllocBucket>(65);
}

ZKUSafeHandled::~ZKUSafeHandled()
{
    mOwnHandle.setInvalid();
}

ZKUSafeHandledPtrBase const& ZKUSafeHandled::getSafeHandledPtrBase() const
{
    if (mOwnHandle.isInvalid())
    {
        // The record's object is not const: pointers to a non-const T reach this object through it.
        auto* self = const_cast<ZKUSafeHandled*>(this);
        mOwnHandle.setSafeHandleRecord(new (kAllocBucketSafeHandleRecords) ZKUSafeHandleRecord(self));
    }
    return mOwnHandle;
}
