/*
 * Fades an entity by drawing it from a separate renderer model while its regular main pass is
 * switched off. The constructor prepares the model's materials and collects them; the first render
 * for a frame id gathers the geometry and updates their tints, with calculateAlpha supplying the
 * alpha and moving the clock. The fade therefore stands still in frames where no geometry is
 * collected. The destructor uses the view renderer and the entity again, so both must outlive the
 * selection.
 */
#include "entity/selection/ZKFadeSelection.h"

#include "core/math/IZKUTimekeeper.h"
#include "entity/render/IZKEntityRenderer.h"
#include "entity/render/IZKViewRenderer.h"
#include "entity/render/ZKEntityRendererModel.h"
#include "entity/selection/ZKFadeSetupMaterialOp.h"
#include "render/ZKRRenderProcessList.h"

#include <algorithm>
#include <utility>

namespace
{
float clampAlpha(float alpha)
{
    return std::clamp(alpha, 0.0f, 1.0f);
}

float lerp(float a, float b, float t)
{
    return (1.0f - t) * a + t * b;
}

void enableMainPass(IZKViewRenderer& view, IZKEntity const& entity, bool enable)
{
    if (IZKEntityRenderer* const renderer = view.getRendererForEntity(entity))
    {
        renderer->setEnableRenderPass(kRenderPassMain, enable);
    }
}
} // namespace

ZKFadeSelection::ZKFadeSelection(ZKEntityRendererModel* rendererModel, unsigned int id, ZKUUniqueID& ids,
                                 IZKRMaterialModeManager& modes, IZKUTimekeeper const& time,
                                 FadeInfo const& info, IZKViewRenderer& view, IZKEntity& entity,
                                 IZKErrorHandler& errors)
    : ZKEntitySelection(id), mpRendererModel(rendererModel), mFadeTime(info.fadeTime),
      mStartAlpha(clampAlpha(info.startAlpha)), mEndAlpha(clampAlpha(info.endAlpha)), mLoop(info.loop),
      mBiDirectional(info.biDirectional), mFadeOp(mStartAlpha, info.blendMode), mBackupOp(mFadeOp),
      mTime(time), mView(view), mEntity(entity), mList(ids, modes),
      mBacksUpTint(info.blendMode != ZKFadeMaterialOp::kBlendReplaceAlpha), mErrors(errors)
{
    enableMainPass(mView, mEntity, false);
    if (mBacksUpTint)
    {
        mBackupOp.addParamToBackup(RALEffectSemantic("tintColor"));
        runMaterialOpOnEntity(mBackupOp);
    }
    else
    {
        ZKFadeSetupMaterialOp setup(mFadeOp);
        runMaterialOpOnEntity(setup);
    }
    // Collected last, so that the list holds the materials the model has after the operation
    // above. When alpha is replaced those are copies, and collecting earlier would make the fade
    // change the originals.
    MaterialCollectorOp collector(mMaterials);
    runMaterialOpOnEntity(collector);
}

ZKFadeSelection::~ZKFadeSelection()
{
    delete mpRendererModel;
    enableMainPass(mView, mEntity, true);
}

void ZKFadeSelection::runMaterialOpOnEntity(IZKRMaterialOp& op)
{
    if (mpRendererModel != nullptr && mpRendererModel->getModel())
    {
        mpRendererModel->getModel()->runMaterialOp(op);
    }
}

void ZKFadeSelection::render(int frameId, IRALDevice& device, ZKRCamera& camera)
{
    if (mpRendererModel == nullptr)
    {
        return;
    }
    ZKRRenderProcessList process(&mList, device, &camera, mErrors);
    if (frameId != mLastFrameId)
    {
        mLastFrameId = frameId;
        process.Reset();
        mpRendererModel->collectPassGeometry(frameId, &process, kRenderPassMain);
        if (!process.IsEmpty())
        {
            // Adding, multiplying and scaling start from the current tint, so the saved one is put
            // back first; otherwise multiplying by 0.5 in two frames would leave a quarter of it.
            // Replacing alpha overwrites the old value and needs no restoring.
            if (mBacksUpTint)
            {
                for (ZKURefCountedPtr<IZKRMaterial> const& material : mMaterials)
                {
                    mBackupOp.getRestorer().operate(material);
                }
            }
            float const alpha = calculateAlpha();
            mFadeOp.setAlpha(alpha);
            for (ZKURefCountedPtr<IZKRMaterial> const& material : mMaterials)
            {
                mFadeOp.operate(material);
            }
        }
    }
    process.Process();
}

float ZKFadeSelection::calculateAlpha()
{
    if (mPaused)
    {
        // Frozen where the fade stands: the end alpha once it has run out, and for a fade of no
        // length, whose position cannot be divided out.
        float const t = mFadeTime > 0.0f ? std::min(mElapsed / mFadeTime, 1.0f) : 1.0f;
        return lerp(mStartAlpha, mEndAlpha, t);
    }
    // With a fade time of 0.5, alphas from 0 to 0.5 and frames of 0.25 seconds, two calls return 0
    // and 0.25 here, and the third falls through to the end alpha. A fade time of zero skips this
    // block, so it is never divided by.
    if (mElapsed < mFadeTime)
    {
        float const t = mElapsed / mFadeTime;
        mElapsed += mTime.getFrameDeltaInSeconds();
        return lerp(mStartAlpha, mEndAlpha, t);
    }
    if (!mLoop)
    {
        return mEndAlpha;
    }
    // This frame already counts as the first of the way back, so elapsed time starts at one frame
    // instead of zero. After the swap the start alpha is the old end: the example returns 0.5 now,
    // then 0.25, then 0.
    if (mBiDirectional)
    {
        mElapsed = mTime.getFrameDeltaInSeconds();
        std::swap(mStartAlpha, mEndAlpha);
        return mStartAlpha;
    }
    mElapsed = 0.0f;
    return mEndAlpha;
}
