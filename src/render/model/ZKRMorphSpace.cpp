/*
 * Stores morph targets under two names, first the group and then the target, and finds them by the
 * same two steps. Groups come into being when the first target is added to them.
 */
#include "render/model/ZKRMorphSpace.h"

#include "core/memory/ZKMemoryOperators.h"

IZKRMorphTarget const* ZKRMorphSpace::getMorphTarget(ZKStringToken const& group,
                                                     ZKStringToken const& name) const
{
    auto const foundGroup = mGroups.find(group);
    if (foundGroup == mGroups.end())
    {
        return nullptr;
    }
    // The group's map needs no null check, because addOrGetGroup inserts a group only once its
    // allocation has succeeded.
    auto const found = foundGroup->value->find(name);
    return found != foundGroup->value->end() ? found->value : nullptr;
}

ZKRMorphSpace::TargetMap* ZKRMorphSpace::addOrGetGroup(ZKStringToken const& group)
{
    auto const found = mGroups.find(group);
    if (found != mGroups.end())
    {
        return found->value;
    }
    auto* const targets = new (kAllocBucket) TargetMap;
    if (targets != nullptr)
    {
        mGroups.insert(group, targets, true);
    }
    return targets;
}

// Ownership passes on entry whatever the outcome, so the caller must not delete the target
// afterwards.
void ZKRMorphSpace::addMorphTarget(ZKStringToken const& group, ZKStringToken const& name,
                                   IZKRMorphTarget* target)
{
    TargetMap* const targets = addOrGetGroup(group);
    if (targets == nullptr)
    {
        delete target;
        return;
    }
    auto const found = targets->find(name);
    if (found != targets->end())
    {
        // Assigning the value only overwrites a pointer, so the old target is deleted by hand.
        // Pointers to it or its sections obtained earlier end here.
        delete found->value;
        found->value = target;
        return;
    }
    targets->insert(name, target, true);
}
