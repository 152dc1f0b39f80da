#pragma once
#include "entity/selection/MaterialCollectorOp.h"
#include "entity/selection/ZKEntitySelection.h"
#include "entity/selection/ZKFadeMaterialOp.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/material/ZKRBackupParamMaterialOp.h"

class IZKEntity;
class IZKErrorHandler;
class IZKUTimekeeper;
class IZKViewRenderer;
class ZKEntityRendererModel;

// Draws the entity, in place of its own main pass, with copies of its materials whose tint is
// moved from a start alpha to an end alpha over the fade time, once or back and forth.
class ZKFadeSelection : public ZKEntitySelection
{
public:
    struct FadeInfo
    {
        float fadeTime = 0.5f;
        float startAlpha = 0.0f;
        float endAlpha = 0.5f;
        // ZKFadeMaterialOp::eBlendMode.
        int blendMode = ZKFadeMaterialOp::kBlendReplaceAlpha;
        bool loop = false;
        bool biDirectional = true;
    };

    // Owns the renderer model. Switches the entity's own main pass off until it dies; the alphas
    // are clamped to [0, 1].
    ZKFadeSelection(ZKEntityRendererModel* rendererModel, unsigned int id, ZKUUniqueID& ids,
                    IZKRMaterialModeManager& modes, IZKUTimekeeper const& time, FadeInfo const& info,
                    IZKViewRenderer& view, IZKEntity& entity, IZKErrorHandler& errors);
    ~ZKFadeSelection() override;

    // Collects the geometry and moves the fade once per frame id; draws at every call.
    void render(int frameId, IRALDevice& device, ZKRCamera& camera) override;
    // The alpha of this frame; while running, time advances by the frame's length afterwards.
    float calculateAlpha();
    void runMaterialOpOnEntity(IZKRMaterialOp& op);
    void pause() override { mPaused = true; }
    void unPause() override { mPaused = false; }

    MaterialCollectorOp::Materials const& getMaterials() const { return mMaterials; }

private:
    ZKEntityRendererModel* mpRendererModel;
    float mFadeTime;
    float mStartAlpha;
    float mEndAlpha;
    bool mLoop;
    bool mBiDirectional;
    ZKFadeMaterialOp mFadeOp;
    ZKRBackupParamMaterialOp mBackupOp;
    float mElapsed = 0.0f;
    IZKUTimekeeper const& mTime;
    IZKViewRenderer& mView;
    IZKEntity& mEntity;
    ZKRBatchedRenderList mList;
    bool mBacksUpTint;
    bool mPaused = false;
    MaterialCollectorOp::Materials mMaterials;
    int mLastFrameId = -1;
    IZKErrorHandler& mErrors;
};
