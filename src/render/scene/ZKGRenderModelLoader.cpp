/*
 * Produces a render model by fetching the scene resource of the same name from the resource
 * manager and letting the mesh loader fill a new mesh list from it. The overload that takes a file
 * name does this work, while the one that takes an open file yields null. Callers can tell a
 * missing scene, which gives null, from a scene without meshes, which gives an empty list.
 */
#include "render/scene/ZKGRenderModelLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/model/ZKRModelMeshList.h"
#include "render/scene/ZKGHKXResource.h"
#include "resource/IZKUResourceManager.h"

ZKGRenderModelLoader::ZKGRenderModelLoader(IZKGBoundingVolumesLoader const& boundsLoader,
                                           IZKMeshTransformModifierFactory& modifiers,
                                           IZKGRenderMeshExtractor& extractor, IZKErrorHandler& errors)
    : ZKUResourceLoader(kAllocBucket), mMeshesLoader(boundsLoader, modifiers, extractor, errors)
{
    addSupportedExtension(u"hkx");
}

ZKURefCountedConstPtr<IZKUResource> ZKGRenderModelLoader::load(ZKUResourceName const&, IZKUSynchronousFile&,
                                                               IZKUResourceFactory&,
                                                               IZKUResourceManager const&, eAllocBucket) const
{
    return nullptr;
}

ZKURefCountedConstPtr<IZKUResource> ZKGRenderModelLoader::load(ZKUResourceName const& name,
                                                               ZKUnicodeString const&, IZKUFileSystem&,
                                                               IZKUResourceFactory&,
                                                               IZKUResourceManager const& manager,
                                                               IZKUFileSystemDrive*) const
{
    ZKURefCountedConstPtr<ZKGHKXResource> const hkx =
        manager.loadTypedConst<ZKGHKXResource>(name, true, ZKGHKXResource::getStaticResourceType());
    if (!hkx)
    {
        return nullptr;
    }
    ZKURefCountedPtr<ZKRModelMeshList> const model(new (ZKRModelMeshList::kAllocBucket)
                                                       ZKRModelMeshList(name, nullptr));
    // If the allocation gave null, loading is skipped and that null goes on to the caller.
    if (model)
    {
        mMeshesLoader.loadMeshes(*model, name, hkx, manager);
    }
    // The returned pointer is built before the local one is destroyed, so the model stays
    // referenced on its way out.
    return ZKURefCountedConstPtr<IZKUResource>(model.get());
}
