/*
 * Draws, picks and measures one entity's model at a transform worked out anew for each call. The
 * constructor keeps pointers to the entity's world transform, render transform and skeleton, so
 * later movement shows without any update call. Targeted messages switch the render transform on
 * and off by a use count. Geometry goes either into a caller's whole map or, for a single pass,
 * through a map of the renderer's own.
 */
#include "entity/render/ZKEntityRendererModel.h"

#include "animation/IZKAnimationComponent.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "render/ZKRShapeDrawMessage.h"
#include "render/ZKRMsg.h"
#include "render/model/IZKRModelOp.h"

#include <utility>

ZKRSkeleton const* ZKEntityRendererModel::skeletonOf(IZKEntity const& entity)
{
    auto const* const animation =
        entity.getPropertyPointerConst<ZKURefCountedPtr<IZKAnimationComponent>>(kAnimationComponentToken);
    return animation != nullptr && *animation ? (*animation)->getSkeleton() : nullptr;
}

ZKEntityRendererModel::ZKEntityRendererModel(IZKUMessageHandler& handler, ZKURefCountedPtr<IZKRModel> model,
                                             IZKEntity& entity, IZKErrorHandler& errors)
    : ZKUListener(handler), mModel(std::move(model)), mpWorldTransform(&entity.getWorldTransform()),
      mPassFilter(entity), mEntity(entity), mGUID(entity.getId()), mOwnProcessMap(false, errors)
{
    mpRenderTransformProperty = entity.getPropertyPointerConst<ZKUTransform>(kRenderTransformToken);
    mpSkeleton = skeletonOf(entity);
    handler.subscribeToMessage(ZKRMsg::DrawBounds, this);
    handler.subscribeToTargetedMessage(mGUID, ZKAMsg::ApplyRenderTransform, this);
    handler.subscribeToTargetedMessage(mGUID, ZKAMsg::DisableRenderTransform, this);
    if (ZKPropertyFloatList const* const hideTypes =
            entity.getPropertyPointerConst<ZKPropertyFloatList>(kHideTypesToken))
    {
        for (float type : *hideTypes)
        {
            // The list holds floats and the cast drops the fraction: 3.0 hides type 3.
            mModel->addHiddenType(static_cast<int>(type));
        }
    }
}

// Mirrors the constructor's three subscriptions under the same GUID, so that the handler is not
// left with a destroyed listener.
ZKEntityRendererModel::~ZKEntityRendererModel()
{
    getMessageHandler().unsubscribeToMessage(ZKRMsg::DrawBounds, this);
    getMessageHandler().unsubscribeToTargetedMessage(mGUID, ZKAMsg::ApplyRenderTransform, this);
    getMessageHandler().unsubscribeToTargetedMessage(mGUID, ZKAMsg::DisableRenderTransform, this);
}

void ZKEntityRendererModel::collectGeometry(int frameId, ZKRProcessMap& map)
{
    if (mHidden || !mModel)
    {
        return;
    }
    // The map belongs to the caller and may serve other renderers, so the flags are saved here and
    // put back after collecting; otherwise a pass closed for this entity would stay closed for the
    // next.
    ZKRProcessMap::Flags enabled;
    map.GetAllEnabledState(enabled);
    for (eZKRenderPass pass : {kRenderPassMain, kRenderPassShadow})
    {
        if (mPassFilter.isDisabled(pass))
        {
            // The pass's own list is set again, so only the enabled flag changes.
            map.SetList(pass, map[pass].list, false);
        }
    }
    mModel->collectGeometry(frameId, map, calcRenderTransform(), mpSkeleton);
    map.SetAllEnabledState(enabled);
}

void ZKEntityRendererModel::collectPassGeometry(int frameId, IZKRProcessList* list, eZKRenderPass pass)
{
    if (mPassFilter.isDisabled(pass) || mHidden || !mModel || list == nullptr)
    {
        return;
    }
    // The map holds the caller's list only during this call. Without the reset below, a later call
    // for the other pass would collect into this list too.
    mOwnProcessMap.SetList(pass, list, true);
    mModel->collectGeometry(frameId, mOwnProcessMap, calcRenderTransform(), mpSkeleton);
    mOwnProcessMap.SetList(pass, nullptr, false);
}

// Neither the hidden flag nor the pass filter counts here: a hidden model is still tested.
bool ZKEntityRendererModel::rayPick(ZKULineSegment const& segment, ZKRCollisionResult& result) const
{
    return mModel && mModel->rayPick(calcRenderTransform(), mpSkeleton, segment, result);
}

bool ZKEntityRendererModel::runModelOp(IZKRModelOp& op)
{
    if (!mModel)
    {
        return false;
    }
    // The operation may hand back the same model or another one, which then replaces it. True
    // means that the operation ran, not that the model changed.
    ZKURefCountedPtr<IZKRModel> changed = op.operate(mModel);
    if (changed.get() != mModel.get())
    {
        mModel = std::move(changed);
    }
    return true;
}

void ZKEntityRendererModel::collectWorldSpaceBounds(IZKRMeshBounds& bounds) const
{
    if (mModel)
    {
        mModel->collectWorldSpaceBounds(calcRenderTransform(), bounds);
    }
}

void ZKEntityRendererModel::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKRMsg::DrawBounds)
    {
        auto const* draw = dynamic_cast<ZKRShapeDrawMessage const*>(&message);
        if (draw != nullptr && mModel)
        {
            mModel->drawBounds(draw->getShapeDraw(), calcRenderTransform(), mpSkeleton);
        }
    }
    else if (type == ZKAMsg::ApplyRenderTransform)
    {
        // Looked up again because an earlier disable may have cleared the pointer. After two
        // applies the count is 2: the first disable lowers it to 1 and keeps the transform, the
        // second finds 1 and clears it.
        mpRenderTransformProperty = mEntity.getPropertyPointerConst<ZKUTransform>(kRenderTransformToken);
        ++mRenderTransformUses;
    }
    else if (type == ZKAMsg::DisableRenderTransform)
    {
        // Only the last user takes it away; a count below zero leaves it.
        if (mRenderTransformUses-- == 1)
        {
            mpRenderTransformProperty = nullptr;
        }
    }
}

void ZKEntityRendererModel::hideToggleableMeshes(IZKRModel::HiddenTypes const& types)
{
    if (mModel)
    {
        mModel->hideToggleableMeshes(types);
    }
}

// The result refers either to the entity's own transform or to the member that the next call
// overwrites, so use it at once and don't keep it.
ZKUTransform const& ZKEntityRendererModel::calcRenderTransform() const
{
    if (mpRenderTransformProperty == nullptr)
    {
        return *mpWorldTransform;
    }
    mRenderTransform = *mpRenderTransformProperty * *mpWorldTransform;
    return mRenderTransform;
}
