#pragma once
#include "animation/ZKBone.h"
#include "core/math/ZKUTransform.h"
#include "core/string/ZKStringToken.h"
#include "entity/attachment/IZKAttachment.h"

class IZKBoneTransform;
class IZKEntity;
class IZKEntityAttachmentRegistry;
class IZKModelComponent;

// One entity hung on another: every update the child is placed at the offset in the frame of
// the parent's bone, or of the parent itself for an empty bone name. A child of a Fixed parent
// is placed on its first 11 updates only.
class ZKEntityAttachment : public IZKAttachment
{
public:
    // Registers itself, writes the parent's "GUID" into the child's "ParentGUID" and takes
    // ownership of the bone transform source.
    ZKEntityAttachment(IZKEntityAttachmentRegistry& registry, IZKBoneTransform const* boneTransform,
                       IZKEntity const* parent, IZKModelComponent const* parentModel, IZKEntity* child,
                       ZKStringToken const& boneName, ZKUTransform const& offset);
    // Unregisters itself and deletes the bone transform source.
    ~ZKEntityAttachment() override;
    ZKEntityAttachment(ZKEntityAttachment const&) = delete;
    ZKEntityAttachment& operator=(ZKEntityAttachment const&) = delete;

    // Marks the child "Attached", finds the bone and places the child once; false when the
    // parent's model lacks the bone.
    bool setupAttachment();

    void update() override;
    AttachmentSystemType getType() const override { return kEntity; }
    // The child's name.
    ZKStringToken const& getAttachmentName() const override;
    virtual IZKEntity* getAttachedEntity() const { return mpChild; }
    // The entity the child hangs on.
    IZKEntity const* getParentEntity() const { return mpParent; }

private:
    // Placements a child of a Fixed parent gets, the setup's own included.
    static constexpr int kFixedParentPlacements = 11;

    IZKBoneTransform const* mpBoneTransform;
    IZKEntity const* mpParent;
    IZKModelComponent const* mpParentModel;
    IZKEntity* mpChild;
    ZKStringToken mBoneName;
    ZKUTransform mOffset;
    ZKBone mBone;
    IZKEntityAttachmentRegistry& mRegistry;
    bool mKeepUpdating = true;
    int mUpdateCount = 0;
};
