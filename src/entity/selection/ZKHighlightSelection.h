#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/selection/ZKEntitySelection.h"
#include "render/material/ZKRMaterialOverrideWithParamsCopyRenderList.h"
#include "render/material/ZKRMaterialParamTransferer.h"

class IZKErrorHandler;
class ZKEntityRendererModel;

// Draws the entity's geometry once more over its normal picture with an overlay material, into
// which each mesh's own "AlphaTestEnable", "AlphaRef", "MaterialAmbient" and "DiffuseMap" are
// copied. The near plane is pushed out a little while it draws, so that the overlay wins the depth
// test against the entity itself.
class ZKHighlightSelection : public ZKEntitySelection
{
public:
    static constexpr float kNearPlaneScale = 1.005f;

    // Owns the renderer model; the material may be null, and then nothing is drawn.
    ZKHighlightSelection(ZKEntityRendererModel* rendererModel, unsigned int id,
                         ZKURefCountedPtr<IZKRMaterial> material, ZKUUniqueID& ids,
                         IZKRMaterialModeManager& modes, IZKErrorHandler& errors);
    ~ZKHighlightSelection() override;

    // Collects the geometry once per frame id and draws it at every call.
    void render(int frameId, IRALDevice& device, ZKRCamera& camera) override;
    void pause() override {}
    void unPause() override {}

    ZKRMaterialOverrideWithParamsCopyRenderList const& getRenderList() const { return mList; }

private:
    ZKEntityRendererModel* mpRendererModel;
    ZKURefCountedPtr<IZKRMaterial> mMaterial;
    ZKRMaterialParamTransferer mTransferer;
    ZKRMaterialOverrideWithParamsCopyRenderList mList;
    int mLastFrameId = -1;
    IZKErrorHandler& mErrors;
};
