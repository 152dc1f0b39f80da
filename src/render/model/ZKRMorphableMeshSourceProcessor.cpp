/*
 * Swaps a mesh source for a morphable wrapper that shares one morph instance, and hands back the
 * original when no wrapper can be made.
 */
#include "render/model/ZKRMorphableMeshSourceProcessor.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/model/ZKRMorphableFastMeshSource.h"

#include <utility>

ZKRMorphableMeshSourceProcessor::ZKRMorphableMeshSourceProcessor(ZKURefCountedPtr<ZKRMorphInstance> instance,
                                                                 bool bake)
    : mInstance(std::move(instance)), mBake(bake)
{
}

ZKURefCountedPtr<IZKRMeshSource>
ZKRMorphableMeshSourceProcessor::process(ZKURefCountedPtr<IZKRMeshSource> source) const
{
    if (!source || source->getFastVertexFormat() == nullptr)
    {
        return source;
    }
    auto* const morphable =
        new (ZKRMorphableMeshSource::kAllocBucket) ZKRMorphableFastMeshSource(source, mInstance);
    if (morphable == nullptr)
    {
        return source;
    }
    // The counted pointer takes hold of the wrapper before bake runs, and the raw pointer is used
    // only while result keeps it alive.
    ZKURefCountedPtr<IZKRMeshSource> const result(morphable);
    if (mBake)
    {
        morphable->bake();
    }
    return result;
}
