#pragma once

class IZKRMaterial;
class ZKUUniqueID;

namespace ZKRMaterialCB
{
class CallbackGroup;
}

// Named render modes: while a mode is pushed, render lists draw every material as its mode
// material instead.
class IZKRMaterialModeManager
{
public:
    static constexpr unsigned int kNoMode = ~0u;

    virtual ~IZKRMaterialModeManager() = default;
    // The mode's handle, made on first use; names match in any letter case.
    virtual unsigned int getModeHandle(char const* name) = 0;
    // False, storing nothing, for a handle never given out.
    virtual bool setDefaultModeMat(unsigned int mode, IZKRMaterial* material) = 0;
    virtual void pushCurrentMode(unsigned int mode) = 0;
    // Popping an empty stack leaves it empty.
    virtual void popCurrentMode() = 0;
    // Room for count substitutions; the groups handed out before are reused.
    virtual bool reserveScratch(unsigned int count) = 0;
    virtual bool inMode() const = 0;
    // The material to draw in the current mode, null when it has none; when it substitutes, out
    // points at a group holding the given callbacks and the material's mode callback.
    virtual IZKRMaterial* substitute(IZKRMaterial* material, ZKRMaterialCB::CallbackGroup const* callbacks,
                                     ZKRMaterialCB::CallbackGroup*& out, ZKUUniqueID& ids) = 0;
};
