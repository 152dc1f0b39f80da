/*
 * Creates the controller of a scene's first model and remembers it, so that the base pose can be
 * read from it later; until then the base pose is null.
 */
#include "render/scene/ZKGSceneAnimation.h"

#include "animation/ZKGAnimationController.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/scene/IZKGSceneModel.h"

void ZKGSceneAnimation::createAnimationControllers(ZKRSkeleton::Controllers& out)
{
    // With three models and an empty out, the result is one controller followed by two nulls.
    out.resize(mModels.getNumModels(), nullptr);
    if (out.empty())
        return;
    out[0] = new (static_cast<eAllocBucket>(15)) ZKGAnimationController(mModels.getModel(0));
    // Kept without ownership: the base pose can be asked for only while this controller lives.
    mpBaseController = out[0];
}

hkaPose* ZKGSceneAnimation::getBasePose()
{
    return mpBaseController != nullptr ? &mpBaseController->getPose() : nullptr;
}

hkaPose const* ZKGSceneAnimation::getBasePose() const
{
    return mpBaseController != nullptr ? &mpBaseController->getPose() : nullptr;
}
