#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/device/RALEffectSemantic.h"
#include "render/material/ZKRMaterialReplacerOp.h"

#include <vector>

// Copies backed-up parameters back: its map reads changed material -> the material it was made
// from, and restoring a changed material makes each registered parameter a deep copy of the base's.
class ZKRMaterialRestorerOp : public ZKRMaterialReplacerOp
{
public:
    void registerRestoreParam(RALEffectSemantic const& semantic) { mSemantics.push_back(semantic); }
    // Restores a mapped material; returns the material it was given.
    ZKURefCountedPtr<IZKRMaterial> operate(ZKURefCountedPtr<IZKRMaterial> material) override;

private:
    std::vector<RALEffectSemantic, ZKAllocator<RALEffectSemantic, static_cast<eAllocBucket>(41)>> mSemantics;
};
