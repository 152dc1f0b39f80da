#pragma once
#include "entity/render/IZKBoneTransform.h"

class IZKSkeleton;

// A bone's current animated transform, asked of the skeleton (not owned).
class ZKBoneTransformAnimated : public IZKBoneTransform
{
public:
    explicit ZKBoneTransformAnimated(IZKSkeleton const& skeleton) : mpSkeleton(&skeleton) {}

    bool getBoneTransform(ZKBone const& bone, ZKUTransform& out) const override;

private:
    IZKSkeleton const* mpSkeleton;
};
