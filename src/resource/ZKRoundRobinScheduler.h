#pragma once
#include "core/math/ZKUSafeHandledPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "entity/ZKCacheable.h"

#include <vector>

// Spreads costly refreshes over frames: each update marks one cacheable dirty, taking them in the
// order they were added. Entries whose object has died, or is still dirty from an earlier turn, are
// passed over; entries stay in the list for good.
class ZKRoundRobinScheduler final : public IZKUpdateable
{
public:
    void add(ZKUSafeHandledPtr<ZKCacheable> const& entry);
    void update() override;

private:
    // Moves the position onto the next live, clean entry; false when every entry was looked at
    // without finding one.
    bool skipToNextValidElement();

    std::vector<ZKUSafeHandledPtr<ZKCacheable>,
                ZKAllocator<ZKUSafeHandledPtr<ZKCacheable>, kAllocBucketGeneral>>
        mEntries;
    unsigned int mPosition = 0;
};
