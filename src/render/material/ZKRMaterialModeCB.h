#pragma once
#include "render/material/ZKRMaterialCB.h"

class IZKRMaterial;

// Interim: stands at the place of the mode callback that copies a material's values into its mode
// material, until the material-mode work brings the real one. It copies nothing.
class ZKRMaterialModeCB : public ZKRMaterialCB::CallbackObject
{
public:
    explicit ZKRMaterialModeCB(ZKUUniqueID& ids) : CallbackObject(ids) {}
    bool init(IZKRMaterial&) { return true; }
    void onApply(ZKRMaterialCB::Context&) override {}
};
