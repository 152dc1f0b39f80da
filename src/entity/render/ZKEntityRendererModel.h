#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUListener.h"
#include "entity/render/IZKEntityRenderer.h"
#include "entity/render/ZKEntityRenderPassFilter.h"
#include "render/IZKRModel.h"
#include "render/ZKRProcessMap.h"

class IZKEntity;
class IZKErrorHandler;
class IZKRProcessList;

// One entity's render model, drawn at the entity's current world transform, after the entity's
// "RenderTransform" while render transforms are applied to it ("ApplyRenderTransform",
// "DisableRenderTransform" targeted at its GUID, counted), with its skeleton, in the passes its
// "DisabledPasses" leave, unless hidden. It draws its bounds on "DrawBounds".
class ZKEntityRendererModel : public IZKEntityRenderer, public ZKUListener
{
public:
    // The entity outlives the model. A "RenderTransform" present now applies at once; the entity's
    // "HideTypes" numbers are hidden for good.
    ZKEntityRendererModel(IZKUMessageHandler& handler, ZKURefCountedPtr<IZKRModel> model, IZKEntity& entity,
                          IZKErrorHandler& errors);
    ~ZKEntityRendererModel() override;

    // Into the caller's map, its enabled flags left as they were.
    void collectGeometry(int frameId, ZKRProcessMap& map) override;
    // Into the one list, for one pass.
    void collectPassGeometry(int frameId, IZKRProcessList* list, eZKRenderPass pass);
    bool rayPick(ZKULineSegment const& segment, ZKRCollisionResult& result) const override;
    void hide() override { mHidden = true; }
    void show() override { mHidden = false; }
    bool isHidden() const { return mHidden; }
    void setEnableRenderPass(eZKRenderPass pass, bool enable) override
    {
        mPassFilter.setEnable(pass, enable);
    }
    bool runModelOp(IZKRModelOp& op) override;
    void collectWorldSpaceBounds(IZKRMeshBounds& bounds) const override;
    void processMessage(ZKUMessage const& message) override;

    ZKURefCountedPtr<IZKRModel> const& getModel() const { return mModel; }
    IZKEntity& getEntity() const { return mEntity; }
    void hideToggleableMeshes(IZKRModel::HiddenTypes const& types);
    int getRenderTransformUseCount() const { return mRenderTransformUses; }
    // The skeleton of the entity's "AnimationComponent"; null without one.
    static ZKRSkeleton const* skeletonOf(IZKEntity const& entity);

private:
    // The entity's world transform, after the render transform when there is one.
    ZKUTransform const& calcRenderTransform() const;

    ZKURefCountedPtr<IZKRModel> mModel;
    ZKUTransform const* mpWorldTransform;
    mutable ZKUTransform mRenderTransform;
    ZKRSkeleton const* mpSkeleton = nullptr;
    bool mHidden = false;
    ZKEntityRenderPassFilter mPassFilter;
    int mRenderTransformUses = 0;
    ZKUTransform const* mpRenderTransformProperty = nullptr;
    IZKEntity& mEntity;
    unsigned int mGUID;
    ZKRProcessMap mOwnProcessMap;
};
