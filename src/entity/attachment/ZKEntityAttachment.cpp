/*
 * Keeps a child entity placed relative to a parent entity or one of its bones. The constructor
 * links the two and registers with the update registry, setupAttachment resolves the bone and
 * makes the first placement, and later update calls repeat it. Setup has to come before those
 * updates, since it fills in the bone they read.
 */
#include "entity/attachment/ZKEntityAttachment.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "entity/IZKEntity.h"
#include "entity/render/IZKBoneTransform.h"
#include "game/entity/IZKEntityAttachmentRegistry.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/IZKModelComponent.h"
#include "resource/eMotionType.h"

ZKEntityAttachment::ZKEntityAttachment(IZKEntityAttachmentRegistry& registry,
                                       IZKBoneTransform const* boneTransform, IZKEntity const* parent,
                                       IZKModelComponent const* parentModel, IZKEntity* child,
                                       ZKStringToken const& boneName, ZKUTransform const& offset)
    : mpBoneTransform(boneTransform), mpParent(parent), mpParentModel(parentModel), mpChild(child),
      mBoneName(boneName), mOffset(offset), mRegistry(registry)
{
    mRegistry.registerAttachment(this);
    unsigned int const noGUID = IZKUGUIDGenerator::kInvalidGUID;
    mpChild->setProperty(kParentGUIDToken, mpParent->getPropertyConst<unsigned int>(kGUIDToken, noGUID),
                         kAllocBucketGeneral);
    // A parent without a motion type is not Fixed.
    eMotionType const noMotion = kMotionNone;
    // Read once here, so a later change of the parent's motion type does not alter how long the
    // child is updated.
    mKeepUpdating = mpParent->getPropertyConst<eMotionType>(kMotionTypeToken, noMotion) != kMotionFixed;
}

ZKEntityAttachment::~ZKEntityAttachment()
{
    mRegistry.unregisterAttachment(this);
    delete mpBoneTransform;
}

bool ZKEntityAttachment::setupAttachment()
{
    mpChild->setProperty(kAttachedToken, true, kAllocBucketGeneral);
    // A named bone also fails when there is no parent model. The child then stays marked as
    // attached but is not placed.
    if (!mBoneName.empty() && (mpParentModel == nullptr || !mpParentModel->findBoneByName(mBoneName, mBone)))
    {
        return false;
    }
    update();
    return true;
}

void ZKEntityAttachment::update()
{
    if (!mKeepUpdating)
    {
        // For a Fixed parent setup raises the count from 0 to 1, ten more updates raise it to 11,
        // and the next one returns here.
        if (mUpdateCount >= kFixedParentPlacements)
        {
            return;
        }
        ++mUpdateCount;
    }
    ZKUTransform frame = mpParent->getWorldTransform();
    if (!mBoneName.empty() && mpBoneTransform != nullptr && !mpBoneTransform->getBoneTransform(mBone, frame))
    {
        // The frame is read again because the failed bone lookup may have written to it.
        frame = mpParent->getWorldTransform();
    }
    mpChild->setWorldTransform(mOffset * frame, true);
}

ZKStringToken const& ZKEntityAttachment::getAttachmentName() const
{
    return mpChild->getName();
}
