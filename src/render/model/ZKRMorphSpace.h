#pragma once
#include "core/string/ZKStringToken.h"
#include "property/value/ZKUMapImpl.h"
#include "render/model/IZKRMorphSpace.h"
#include "render/model/IZKRMorphTarget.h"

// The morph space: groups by name, each a map of targets by name, both ordered by token identity.
// It owns its groups and targets.
class ZKRMorphSpace : public IZKRMorphSpace
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
    using TargetMap = ZKUMapImpl<ZKStringToken, IZKRMorphTarget*, kAllocBucket,
                                 ZKUMapRemoval_Delete<ZKStringToken, IZKRMorphTarget*, kAllocBucket>>;
    using GroupMap = ZKUMapImpl<ZKStringToken, TargetMap*, kAllocBucket,
                                ZKUMapRemoval_Delete<ZKStringToken, TargetMap*, kAllocBucket>>;

    explicit ZKRMorphSpace(ZKUResourceName const& name) : IZKRMorphSpace(name) {}

    IZKRMorphTarget const* getMorphTarget(ZKStringToken const& group,
                                          ZKStringToken const& name) const override;
    // The group's targets, an empty group made first when it is missing; null without memory.
    TargetMap* addOrGetGroup(ZKStringToken const& group);
    // Takes the target over; one of the same name in the group is replaced and destroyed. Without
    // memory for a new group the target is destroyed.
    void addMorphTarget(ZKStringToken const& group, ZKStringToken const& name, IZKRMorphTarget* target);

private:
    GroupMap mGroups;
};
