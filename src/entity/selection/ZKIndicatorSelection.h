#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/selection/ZKEntitySelection.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/ZKRProcessMap.h"

class IZKEntity;
class IZKErrorHandler;
class IZKRModel;

// Draws an indicator model of its own at the entity's current world transform.
class ZKIndicatorSelection : public ZKEntitySelection
{
public:
    // model: a private copy; null draws nothing. The entity outlives the selection.
    ZKIndicatorSelection(unsigned int id, ZKURefCountedPtr<IZKRModel> model, ZKUUniqueID& ids,
                         IZKRMaterialModeManager& modes, IZKEntity& entity, IZKErrorHandler& errors);

    // Collects and draws at every call.
    void render(int frameId, IRALDevice& device, ZKRCamera& camera) override;
    void pause() override {}
    void unPause() override {}

private:
    ZKURefCountedPtr<IZKRModel> mModel;
    IZKEntity& mEntity;
    ZKRBatchedRenderList mList;
    // Kept, so that rendering takes no memory.
    ZKRProcessMap mMap;
    IZKErrorHandler& mErrors;
};
