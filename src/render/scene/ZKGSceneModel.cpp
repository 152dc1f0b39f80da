/*
 * Builds one model per skeleton and looks bones up across all of them. A found bone is reported as
 * a pair, the model's index and the bone's index within that model, and the first of these can be
 * passed to getModel until the models are unloaded.
 */
#include "render/scene/ZKGSceneModel.h"

#include "animation/ZKBone.h"
#include "animkit/hkaAnimationContainer.h"
#include "core/memory/ZKMemoryOperators.h"

ZKGSceneModel::ZKGSceneModel(hkaAnimationContainer const& container)
{
    mModels.reserve(static_cast<std::size_t>(container.m_numSkeletons));
    for (hkInt32 i = 0; i < container.m_numSkeletons; ++i)
    {
        mModels.emplace_back(new (kAllocBucket)
                                 ZKGModel(container, container.m_skeletons[i], kControllerNoController));
    }
}

bool ZKGSceneModel::findBoneByName(ZKStringToken const& name, ZKBone& bone) const
{
    // The search runs from the last model to the first, so a name present in models 0 and 2 gives
    // the bone of model 2. The test comes before the decrement, so the unsigned counter still
    // visits 0 and then stops.
    for (std::size_t i = mModels.size(); i-- > 0;)
    {
        unsigned int index = 0;
        if (mModels[i] && mModels[i]->findBoneByName(name, index))
        {
            bone.mModelIndex = static_cast<int>(i);
            bone.mBoneIndex = static_cast<int>(index);
            return true;
        }
    }
    return false;
}

ZKGModel* ZKGSceneModel::getModel(unsigned int index)
{
    return index < mModels.size() ? mModels[index].get() : nullptr;
}

ZKGModel const* ZKGSceneModel::getModel(unsigned int index) const
{
    return index < mModels.size() ? mModels[index].get() : nullptr;
}
