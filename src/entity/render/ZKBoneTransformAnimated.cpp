/*
 * Passes the query to the skeleton, which must outlive this object.
 */
#include "entity/render/ZKBoneTransformAnimated.h"

#include "entity/IZKSkeleton.h"

bool ZKBoneTransformAnimated::getBoneTransform(ZKBone const& bone, ZKUTransform& out) const
{
    return mpSkeleton->getAnimatedBoneTransform(bone, out);
}
