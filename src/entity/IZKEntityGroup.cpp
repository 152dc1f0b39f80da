/*
 * Applies an operator to a group's members in two steps: the cursor walk finishes first, filling a
 * list of weak pointers, and only then is the operator called.
 */
#include "entity/IZKEntityGroup.h"

#include "core/math/ZKUSafeHandledPtr.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityOperator.h"

namespace
{
using Snapshot = std::vector<ZKUSafeHandledPtr<IZKEntity>,
                             ZKAllocator<ZKUSafeHandledPtr<IZKEntity>, IZKEntityGroup::kAllocBucketMatches>>;

// The members as weak pointers, so that the walk neither depends on the cursor nor reaches an
// entity that died meanwhile.
Snapshot takeSnapshot(IZKEntityGroup& group)
{
    Snapshot members;
    members.reserve(group.getNumEntities());
    // This moves the group's one cursor, so a caller in the middle of its own getNextEntity walk
    // loses its place.
    for (IZKEntity* entity = group.getFirstEntity(); entity != nullptr; entity = group.getNextEntity())
    {
        members.emplace_back(entity);
    }
    return members;
}
} // namespace

void IZKEntityGroup::findMatchingEntities(IZKEntityOperator& op, EntityList& out)
{
    for (ZKUSafeHandledPtr<IZKEntity> const& member : takeSnapshot(*this))
    {
        // Read afresh at each step, since an earlier operator call may have destroyed this member.
        if (IZKEntity* const entity = member.get(); entity != nullptr && op.operateOnEnt(*entity))
        {
            out.push_back(entity);
        }
    }
}

void IZKEntityGroup::operateOnEntities(IZKEntityOperator& op)
{
    for (ZKUSafeHandledPtr<IZKEntity> const& member : takeSnapshot(*this))
    {
        if (IZKEntity* const entity = member.get())
        {
            // The result is ignored: a false neither stops the walk nor skips later members.
            op.operateOnEnt(*entity);
        }
    }
}
