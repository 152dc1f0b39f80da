/*
 * Looks a material up among the earlier results and, on a miss, clones it, runs the wrapped
 * operation on the clone and records the outcome for both the cache and the restorer.
 */
#include "render/material/ZKRBackupParamMaterialOp.h"

#include "render/material/IZKRMaterial.h"

ZKURefCountedPtr<IZKRMaterial> ZKRBackupParamMaterialOp::operate(ZKURefCountedPtr<IZKRMaterial> material)
{
    if (!material)
    {
        return material;
    }
    auto const known = mResults.findMapping(material.get());
    if (known != mResults.materialMap().end())
    {
        return known->second;
    }
    ZKURefCountedPtr<IZKRMaterial> const copy = material->clone();
    if (!copy)
    {
        // Nothing is recorded here, so the next call for this material tries to clone it again.
        return material;
    }
    ZKURefCountedPtr<IZKRMaterial> result = mWrapped.operate(copy);
    // The two mappings run in opposite directions: result to base for the restorer, base to result
    // for the cache.
    mRestorer.registerMaterialMapping(result, material);
    mResults.registerMaterialMapping(material, result);
    return result;
}
