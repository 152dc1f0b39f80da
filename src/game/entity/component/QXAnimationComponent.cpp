/*
 * Answers a bone's pose query through the animation controller that the bone's model index
 * selects.
 */
#include "game/entity/component/QXAnimationComponent.h"

#include "animation/ZKBone.h"

bool QXAnimationComponent::getAnimatedBoneTransformModelSpace(ZKBone const& bone, ZKUTransform& out) const
{
    ZKRSkeleton::Controllers const& controllers = getAnimationControllers();
    // The sign test precedes the cast, since -1 would become a huge std::size_t. On false, out is
    // left untouched.
    if (bone.mModelIndex < 0 || static_cast<std::size_t>(bone.mModelIndex) >= controllers.size() ||
        controllers[static_cast<std::size_t>(bone.mModelIndex)] == nullptr)
    {
        return false;
    }
    return controllers[static_cast<std::size_t>(bone.mModelIndex)]->getAnimatedBoneTransformModelSpace(bone,
                                                                                                       out);
}
