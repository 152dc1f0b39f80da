#pragma once
#include "animation/ZKBone.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "core/math/ZKUTransform.h"
#include "render/scene/ZKGModel.h"

// The animation state of one model: a pose of the model's skeleton, set to its reference pose
// when made. Skinned meshes read the pose's model space; nothing moves it yet, so they show
// their bind pose.
class ZKGAnimationController
{
public:
    explicit ZKGAnimationController(ZKGModel const* model) : mpModel(model), mPose(model->getSkeleton())
    {
        mPose.setToReferencePose();
    }

    ZKGModel const* getModel() const { return mpModel; }
    hkaPose& getPose() { return mPose; }

    // The bone's transform in the pose's model space; false, out untouched, for a bone outside the
    // pose's skeleton.
    bool getAnimatedBoneTransformModelSpace(ZKBone const& bone, ZKUTransform& out)
    {
        if (bone.mBoneIndex < 0 || bone.mBoneIndex >= mPose.getSkeleton()->m_numBones)
        {
            return false;
        }
        float columns[16];
        mPose.getBoneModelSpace(bone.mBoneIndex).get4x4ColumnMajor(columns);
        out = fromColumnMajor(columns);
        return true;
    }

    // A kit matrix, written out column by column, as the engine's transform.
    static ZKUTransform fromColumnMajor(float const* columns)
    {
        ZKUTransform t;
        for (int c = 0; c < 4; ++c)
        {
            t.setCol(c, ZKUVector3(columns[c * 4], columns[c * 4 + 1], columns[c * 4 + 2]));
        }
        return t;
    }

private:
    ZKGModel const* mpModel;
    hkaPose mPose;
};
