#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRMaterialRestorerOp.h"

#include <utility>
#include <vector>

// Runs another operation on a copy of each material, once per material, and remembers the base
// so that its restorer can put the backed-up parameters back. The base is never changed.
class ZKRBackupParamMaterialOp : public IZKRMaterialOp
{
public:
    explicit ZKRBackupParamMaterialOp(IZKRMaterialOp& wrapped) : mWrapped(wrapped) {}

    void addParamToBackup(RALEffectSemantic const& semantic) { mRestorer.registerRestoreParam(semantic); }
    // The changed copy of the material, made the first time it is seen; the material itself when
    // no copy could be made.
    ZKURefCountedPtr<IZKRMaterial> operate(ZKURefCountedPtr<IZKRMaterial> material) override;

    ZKRMaterialRestorerOp& getRestorer() { return mRestorer; }

private:
    ZKRMaterialRestorerOp mRestorer;
    IZKRMaterialOp& mWrapped;
    // Base -> result, by the base's address.
    ZKRMaterialReplacerOp mResults;
};
