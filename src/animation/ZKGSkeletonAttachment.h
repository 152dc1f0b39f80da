#pragma once
#include "animation/ZKGAnimationController.h"
#include "animation/ZKRSkeleton.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaSkeleton.h"
#include "core/math/ZKUTransform.h"

// A kit bone attachment of a rigid mesh: the mesh follows one bone of the pose of one of the
// entity's models, placed by the attachment's offset from that bone.
class ZKGSkeletonAttachment
{
public:
    ZKGSkeletonAttachment(hkaBoneAttachment const* attachment, int modelIndex)
        : mpAttachment(attachment), mModelIndex(modelIndex),
          mHasOffset(!attachment->m_boneFromAttachment.isApproximatelyEqual(hkMatrix4::getIdentity()))
    {
    }

    // out = world * bone * offset; false, out untouched, without a controller or with the bone
    // outside the pose.
    bool followAttachment(ZKRSkeleton const& skeleton, ZKUTransform const& world, ZKUTransform& out) const
    {
        ZKRSkeleton::Controllers const& controllers = skeleton.getAnimationControllers();
        if (controllers.empty())
        {
            return false;
        }
        std::size_t const index =
            mModelIndex >= 0 && static_cast<std::size_t>(mModelIndex) < controllers.size()
                ? static_cast<std::size_t>(mModelIndex)
                : 0;
        hkaPose& pose = controllers[index]->getPose();
        int const bone = mpAttachment->m_boneIndex;
        if (bone < 0 || bone >= pose.getSkeleton()->m_numBones)
        {
            return false;
        }
        float columns[16];
        pose.getBoneModelSpace(bone).get4x4ColumnMajor(columns);
        ZKUTransform attached = ZKGAnimationController::fromColumnMajor(columns);
        if (mHasOffset)
        {
            mpAttachment->m_boneFromAttachment.get4x4ColumnMajor(columns);
            ZKGAnimationController::fromColumnMajor(columns).mult(attached, attached);
        }
        attached.mult(world, out);
        return true;
    }

    bool hasOffset() const { return mHasOffset; }

private:
    hkaBoneAttachment const* mpAttachment;
    int mModelIndex;
    bool mHasOffset;
};
