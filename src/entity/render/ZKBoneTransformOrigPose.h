#pragma once
#include "entity/render/IZKBoneTransform.h"

class IZKSkeleton;

// A bone's unanimated reference-pose transform, asked of the skeleton (not owned).
class ZKBoneTransformOrigPose : public IZKBoneTransform
{
public:
    explicit ZKBoneTransformOrigPose(IZKSkeleton const& skeleton) : mpSkeleton(&skeleton) {}

    bool getBoneTransform(ZKBone const& bone, ZKUTransform& out) const override;

private:
    IZKSkeleton const* mpSkeleton;
};
