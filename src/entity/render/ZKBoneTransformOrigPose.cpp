/*
 * Returns the skeleton's reference-pose answer unchanged; the skeleton must outlive this object.
 */
#include "entity/render/ZKBoneTransformOrigPose.h"

#include "entity/IZKSkeleton.h"

bool ZKBoneTransformOrigPose::getBoneTransform(ZKBone const& bone, ZKUTransform& out) const
{
    return mpSkeleton->getBoneTransformOrigPose(bone, out);
}
