#pragma once
#include "core/math/ZKUSafeHandledPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "entity/ZKCacheable.h"

#include <vector>

// Spreads costly refreshes over frames: each update marks one cacheable dirty, taking them in the
// order they were added. Entries still dirty from an earlier turn are passed over; entries whose
// object has died leave the list at the next update, so pickers made and dropped with entities do
// not pile up.
class ZKRoundRobinScheduler final : public IZKUpdateable
{
public:
    void add(ZKUSafeHandledPtr<ZKCacheable> const& entry);
    void update() override;
    unsigned long getEntryCount() const { return mEntries.size(); }

private:
    // Removes the dead entries, keeping the others' order and the turn on the same live entry.
    void dropDeadEntries();
    // Moves the position onto the next live, clean entry; false when every entry was looked at
    // without finding one.
    bool skipToNextValidElement();

    std::vector<ZKUSafeHandledPtr<ZKCacheable>,
                ZKAllocator<ZKUSafeHandledPtr<ZKCacheable>, kAllocBucketGeneral>>
        mEntries;
    unsigned int mPosition = 0;
};
