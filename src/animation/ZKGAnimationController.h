#pragma once
#include "animkit/hkaPose.h"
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

private:
    ZKGModel const* mpModel;
    hkaPose mPose;
};
