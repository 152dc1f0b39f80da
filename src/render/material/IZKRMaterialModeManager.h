#pragma once

class IZKRMaterial;
class ZKUUniqueID;

namespace ZKRMaterialCB
{
class CallbackGroup;
}

// While a material mode is pushed, materials are drawn as the mode's material instead.
class IZKRMaterialModeManager
{
public:
    virtual ~IZKRMaterialModeManager() = default;
    virtual bool inMode() const = 0;
    // Room for count substitutions this frame.
    virtual void reserveScratch(unsigned int count) = 0;
    // The material to draw in the current mode; callbacks may be replaced.
    virtual IZKRMaterial* substitute(IZKRMaterial* material, ZKRMaterialCB::CallbackGroup const* callbacks,
                                     ZKRMaterialCB::CallbackGroup*& out, ZKUUniqueID& ids) = 0;
};
