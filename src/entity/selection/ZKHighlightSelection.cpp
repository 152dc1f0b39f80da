/*
 * Draws an entity's geometry again with an overlay material, under a near plane that is moved for
 * the draw and then put back. The render list keeps the geometry between calls, so later draws
 * with the same frame id reuse it.
 */
#include "entity/selection/ZKHighlightSelection.h"

#include "entity/render/ZKEntityRendererModel.h"
#include "render/ZKRCamera.h"
#include "render/ZKRRenderProcessList.h"
#include "render/material/IZKRMaterial.h"

#include <utility>

// The list is built from the material and the transferer, so both must stay declared before it in
// the class.
ZKHighlightSelection::ZKHighlightSelection(ZKEntityRendererModel* rendererModel, unsigned int id,
                                           ZKURefCountedPtr<IZKRMaterial> material, ZKUUniqueID& ids,
                                           IZKRMaterialModeManager& modes, IZKErrorHandler& errors)
    : ZKEntitySelection(id), mpRendererModel(rendererModel), mMaterial(std::move(material)),
      mList(ids, modes, mMaterial, mTransferer), mErrors(errors)
{
    for (char const* param : {"AlphaTestEnable", "AlphaRef", "MaterialAmbient"})
    {
        mTransferer.addParamToTransfer(RALEffectSemantic(param));
    }
    mTransferer.addTextureToTransfer(ZKStringToken("DiffuseMap"));
}

ZKHighlightSelection::~ZKHighlightSelection()
{
    delete mpRendererModel;
}

void ZKHighlightSelection::render(int frameId, IRALDevice& device, ZKRCamera& camera)
{
    if (mpRendererModel == nullptr)
    {
        return;
    }
    // The old distance is saved and restored exactly, since the camera belongs to the caller. A
    // near plane of 0.1 becomes 0.1005 here, and each change needs its own syncProj to reach the
    // projection.
    float const nearClip = camera.getNearClip();
    camera.setNearClip(nearClip * kNearPlaneScale);
    camera.syncProj();
    ZKRRenderProcessList process(&mList, device, &camera, mErrors);
    if (frameId != mLastFrameId)
    {
        process.Reset();
        mLastFrameId = frameId;
        mpRendererModel->collectPassGeometry(frameId, &process, kRenderPassMain);
    }
    process.Process();
    camera.setNearClip(nearClip);
    camera.syncProj();
}
