#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKUSafeHandled.h"

// Something that keeps a costly result until asked to recompute it: a scheduler marks it dirty, and
// it clears the mark when it has recomputed. Schedulers hold it weakly, so its death ends its turns.
class ZKCacheable : public ZKURefCounted, public ZKUSafeHandled
{
public:
    bool isDirty() const { return mDirty; }
    void markDirty() { mDirty = true; }
    void clearDirty() { mDirty = false; }

private:
    bool mDirty = false;
};
