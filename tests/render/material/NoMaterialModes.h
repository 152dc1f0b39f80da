#pragma once
// A material mode manager never in a mode: every material draws as itself.
#include "render/material/IZKRMaterialModeManager.h"

class NoMaterialModes : public IZKRMaterialModeManager
{
public:
    bool inMode() const override { return false; }
    void reserveScratch(unsigned int) override {}
    IZKRMaterial* substitute(IZKRMaterial* material, ZKRMaterialCB::CallbackGroup const*,
                             ZKRMaterialCB::CallbackGroup*&, ZKUUniqueID&) override
    {
        return material;
    }
};
