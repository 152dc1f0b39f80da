#pragma once
#include "core/file/ZKUResourceLoader.h"
#include "render/scene/ZKGRenderMeshesLoader.h"

// Loads render models (resource type 12) from the scene file of the same name (type 19), through
// the resource manager, so that the file is read once for every model and scene of that name.
class ZKGRenderModelLoader : public ZKUResourceLoader
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(36);

    ZKGRenderModelLoader(IZKGBoundingVolumesLoader const& boundsLoader,
                         IZKMeshTransformModifierFactory& modifiers, IZKGRenderMeshExtractor& extractor,
                         IZKErrorHandler& errors);

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    // Null: models are never read from a file of their own.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;
    // The model of the scene file's meshes, also when it has none; null without the scene file. The
    // path, file system, factory and drive are not used.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, ZKUnicodeString const& fileName,
                                             IZKUFileSystem& fileSystem, IZKUResourceFactory& factory,
                                             IZKUResourceManager const& manager,
                                             IZKUFileSystemDrive* drive) const override;

private:
    ZKGRenderMeshesLoader mMeshesLoader;
};
