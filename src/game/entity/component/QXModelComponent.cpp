/*
 * Answers bone, helper and camera queries from one shared scene, rescales that scene's skeletons
 * and draws their poses when asked by message. The constructor subscribes to the draw message and
 * the destructor unsubscribes, so the message handler must outlive the component. The methods use
 * mScene without a null test, so it must be given a real scene.
 */
#include "game/entity/component/QXModelComponent.h"

#include "render/scene/ZKHavokPoseDebugDrawer.h"
#include "animation/ZKHavokSkeletonScaler.h"
#include "core/math/ZKUColor.h"
#include "core/message/IZKUMessageHandler.h"
#include "render/ZKRMsg.h"
#include "render/ZKRShapeDrawMessage.h"
#include "render/scene/ZKGModel.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneHelperList.h"

#include <algorithm>
#include <vector>

QXModelComponent::QXModelComponent(ZKURefCountedPtr<ZKGScene> scene, IZKUMessageHandler& handler)
    : ZKUListener(handler), mScene(std::move(scene))
{
    // Subscribing comes after mScene is set, so a draw message finds the scene in place.
    handler.subscribeToMessage(ZKRMsg::DrawSkeleton, this);
}

QXModelComponent::~QXModelComponent()
{
    getMessageHandler().unsubscribeToMessage(ZKRMsg::DrawSkeleton, this);
}

void QXModelComponent::processMessage(ZKUMessage const& message)
{
    auto const* const draw = dynamic_cast<ZKRShapeDrawMessage const*>(&message);
    // Both tests must pass: the id selects the request, and the cast gives null for a message of
    // another class, which would have no shape drawer to offer.
    if (message.getTypeId() != ZKRMsg::DrawSkeleton || draw == nullptr)
    {
        return;
    }
    ZKHavokPoseDebugDrawer const drawer(draw->getShapeDraw());
    if (hkaPose* const base = mScene->getBasePose())
    {
        drawer.debugDraw(*base, ZKUColor::kRed);
    }
    for (unsigned int i = 0; i < mScene->getNumModels(); ++i)
    {
        ZKGModel const* const model = static_cast<ZKGScene const&>(*mScene).getModel(i);
        if (model != nullptr && model->getPose() != nullptr)
        {
            drawer.debugDraw(*model->getPose(), ZKUColor::kBlue);
        }
    }
}

bool QXModelComponent::findBoneByName(ZKStringToken const& name, ZKBone& bone) const
{
    return mScene->findBoneByName(name, bone);
}

bool QXModelComponent::getBoneTransformOrigPoseModelSpace(ZKBone const& bone, ZKUTransform& out) const
{
    // A negative index is caught before the cast to unsigned, which would turn it into a large
    // model number. Only the model index is tested here; the bone index must already belong to
    // that model.
    ZKGModel const* const model =
        bone.mModelIndex >= 0 ? static_cast<ZKGScene const&>(*mScene).getModel(static_cast<unsigned int>(bone.mModelIndex))
                              : nullptr;
    if (model == nullptr)
    {
        return false;
    }
    model->getOrigBoneTransform(static_cast<unsigned int>(bone.mBoneIndex), out);
    return true;
}

bool QXModelComponent::getDummyTransformModelSpace(ZKStringToken const& name, ZKUTransform& out) const
{
    return mScene->getHelperList().getHelperLocation(name, out);
}

void QXModelComponent::scaleSkeleton(float scale) const
{
    // Skeletons already scaled in this call, compared by address. With three models on skeletons
    // A, A and B and a scale of 2, A and B are each scaled once, so A does not end up at 4, while
    // all three models refresh. The list is local, so a second call scales the same skeletons
    // again.
    std::vector<hkaSkeleton const*> scaled;
    for (unsigned int i = 0; i < mScene->getNumModels(); ++i)
    {
        ZKGModel const* const model = static_cast<ZKGScene const&>(*mScene).getModel(i);
        hkaSkeleton const* const skeleton = model != nullptr ? model->getSkeleton() : nullptr;
        if (skeleton == nullptr)
        {
            continue;
        }
        if (std::find(scaled.begin(), scaled.end(), skeleton) == scaled.end())
        {
            // The models read their skeleton through const pointers; the scene file's data is
            // the skeleton itself, which scaling changes on purpose.
            ZKHavokSkeletonScaler::scaleSkeleton(const_cast<hkaSkeleton&>(*skeleton), scale);
            scaled.push_back(skeleton);
        }
        // Every model on a scaled skeleton re-reads it, not only the first.
        model->updateOrigPose();
    }
}

IZKGSceneCameras const* QXModelComponent::getSceneCameras() const
{
    return mScene.get();
}
