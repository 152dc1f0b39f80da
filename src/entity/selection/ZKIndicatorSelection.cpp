/*
 * Draws a separate indicator model at the entity's current world transform, collecting its
 * geometry anew at every render whatever the frame id. The entity is held by reference and must
 * outlive the selection.
 */
#include "entity/selection/ZKIndicatorSelection.h"

#include "entity/IZKEntity.h"
#include "entity/render/eZKRenderPass.h"
#include "render/IZKRModel.h"
#include "render/ZKRRenderProcessList.h"

#include <utility>

ZKIndicatorSelection::ZKIndicatorSelection(unsigned int id, ZKURefCountedPtr<IZKRModel> model,
                                           ZKUUniqueID& ids, IZKRMaterialModeManager& modes,
                                           IZKEntity& entity, IZKErrorHandler& errors)
    : ZKEntitySelection(id), mModel(std::move(model)), mEntity(entity), mList(ids, modes),
      mMap(false, errors), mErrors(errors)
{
}

void ZKIndicatorSelection::render(int frameId, IRALDevice& device, ZKRCamera& camera)
{
    if (!mModel)
    {
        return;
    }
    ZKRRenderProcessList process(&mList, device, &camera, mErrors);
    mMap.SetList(kRenderPassMain, &process, true);
    mModel->collectGeometry(frameId, mMap, mEntity.getWorldTransform(), nullptr);
    // The map is a member but the process is local to this call, so its pointer must be cleared
    // before returning.
    mMap.SetList(kRenderPassMain, nullptr, false);
    process.Process();
    // Empties the list after drawing, so that the next call does not draw this geometry again.
    process.Reset();
}
