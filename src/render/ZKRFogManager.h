#pragma once
#include "render/material/ZKRMaterialCB.h"

// Hands the fog block to every material through the renderer's global callbacks.
class ZKRFogManager : public ZKRMaterialCB::CallbackObject
{
public:
    explicit ZKRFogManager(ZKUUniqueID& ids) : CallbackObject(ids) {}
    // Leaves the global callbacks, so no later material receives the block.
    ~ZKRFogManager() override;

    void init() { registerAsCallback(); }
    // Declares "FogParams" and joins the renderer's global callbacks.
    void registerAsCallback();
    void onApply(ZKRMaterialCB::Context& context) override;
};
