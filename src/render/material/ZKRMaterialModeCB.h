#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/material/ZKRMaterialCB.h"

#include <vector>

class IZKRMaterialParam;

// Pushes a material's current values and textures into its mode material whenever that is
// applied: one parameter record per parameter of the material, one texture record per active
// texture slot of its effect.
class ZKRMaterialModeCB : public ZKRMaterialCB::CallbackObject
{
public:
    // The largest parameter value carried over.
    static constexpr unsigned int kBufferSize = 512;

    explicit ZKRMaterialModeCB(ZKUUniqueID& ids);

    // Takes the source's parameters and active texture slots; always true.
    bool init(IZKRMaterial& source);
    // Copies each active parameter of the source no larger than the buffer, and each active
    // texture, into the material applied.
    void onApply(ZKRMaterialCB::Context& context) override;

    // A group of this callback alone.
    ZKRMaterialCB::CallbackGroup& getCallbackGroup() { return mGroup; }

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    IZKRMaterial* mSource = nullptr;
    std::vector<IZKRMaterialParam*, ZKAllocator<IZKRMaterialParam*, kAllocBucket>> mSourceParams;
    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucket>> mSourceSlots;
    ZKRMaterialCB::CallbackGroup mGroup;
};
