#pragma once
#include "render/IZKRMeshSourceProcessor.h"
#include "render/model/ZKRMorphInstance.h"

// Wraps each mesh source in a morphable source over one morph instance, baked at once when asked.
class ZKRMorphableMeshSourceProcessor : public IZKRMeshSourceProcessor
{
public:
    ZKRMorphableMeshSourceProcessor(ZKURefCountedPtr<ZKRMorphInstance> instance, bool bake);

    // The source itself when it has no fast vertex format to morph through (or without memory).
    ZKURefCountedPtr<IZKRMeshSource> process(ZKURefCountedPtr<IZKRMeshSource> source) const override;

private:
    ZKURefCountedPtr<ZKRMorphInstance> mInstance;
    bool mBake;
};
