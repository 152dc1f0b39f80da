#pragma once
#include "animation/IZKAnimationComponent.h"
#include "animation/ZKGSkeleton.h"

// An entity's "AnimationComponent": the animation controllers of its scene's models, one per
// model, held and owned by its skeleton. The list starts empty; whoever builds the entity fills it
// from the entity's scene.
class QXAnimationComponent : public IZKAnimationComponent
{
public:
    ZKRSkeleton::Controllers& getAnimationControllers() { return mSkeleton.getAnimationControllers(); }
    ZKRSkeleton::Controllers const& getAnimationControllers() const
    {
        return mSkeleton.getAnimationControllers();
    }
    ZKRSkeleton const* getSkeleton() const override { return &mSkeleton; }
    // The pose of the controller at the bone's model index; false without one.
    bool getAnimatedBoneTransformModelSpace(ZKBone const& bone, ZKUTransform& out) const override;

private:
    ZKGSkeleton mSkeleton;
};
