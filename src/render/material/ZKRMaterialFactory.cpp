/*
 * Allocates each material in the caller's bucket, passing on the clock and updateables held here.
 */
#include "render/material/ZKRMaterialFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRMaterial.h"

ZKURefCountedPtr<IZKUResource> ZKRMaterialFactory::create(ZKUResourceName const& name, eAllocBucket bucket)
{
    return new (bucket) ZKRMaterial(name, mTime, mUpdateables);
}
