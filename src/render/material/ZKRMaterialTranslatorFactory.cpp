/*
 * Allocates an unfilled material translator in the bucket the caller names and returns it as a
 * counted resource pointer.
 */
#include "render/material/ZKRMaterialTranslatorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRMaterialTranslator.h"

ZKURefCountedPtr<IZKUResource> ZKRMaterialTranslatorFactory::create(ZKUResourceName const& name,
                                                                    eAllocBucket bucket)
{
    return new (bucket) ZKRMaterialTranslator(name);
}
