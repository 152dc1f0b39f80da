#include "game/app/QXResourceRegistrar.h"

#include "core/file/ZKUTemplatedResourceFactory.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGHKXResourceLoader.h"
#include "resource/IZKUResourceManager.h"

void QXResourceRegistrar::Register(IZKUResourceManager& manager,
                                   ZKUPropertyMapLoaderMaster& loaderMaster) const
{
    mEngineRegistrar.Register(manager, loaderMaster);
    manager.registerResourceType(ZKGHKXResource::getStaticResourceType(),
                                 new (kAllocBucketGeneral) ZKGHKXResourceLoader(mErrors),
                                 new (kAllocBucketGeneral) ZKUTemplatedResourceFactory<ZKGHKXResource>);
}

void QXResourceRegistrar::Unregister() const
{
    mEngineRegistrar.Unregister();
}
