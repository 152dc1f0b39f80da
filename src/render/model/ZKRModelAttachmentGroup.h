#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <vector>

// One group of a model's attachment meshes (manes, tails, accessories): their names in file
// order, whether the group may be left without one, and the bone a rigid attachment is fixed to.
class ZKRModelAttachmentGroup
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);
    using Names = std::vector<ZKStringToken, ZKAllocator<ZKStringToken, static_cast<eAllocBucket>(50)>>;

    // rigidBoneName is empty for a group fixed to no bone.
    ZKRModelAttachmentGroup(ZKStringToken const& name, ZKStringToken const& rigidBoneName, bool optional)
        : mName(name), mRigidBoneName(rigidBoneName), mOptional(optional)
    {
    }

    // Duplicates stay.
    void addAttachment(ZKStringToken const& name) { mAttachments.push_back(name); }

    ZKStringToken const& getName() const { return mName; }
    ZKStringToken const& getRigidBoneName() const { return mRigidBoneName; }
    bool isOptional() const { return mOptional; }
    Names const& getAttachments() const { return mAttachments; }

private:
    ZKStringToken mName;
    ZKStringToken mRigidBoneName;
    bool mOptional;
    Names mAttachments;
};
