/*
 * Registers resource types with the manager, each as a type with its loader and its factory. The
 * engine's registrar runs first, then the game's types follow, with render models last because
 * they alone depend on services that are set after construction. The loaders made here, apart from
 * the particle one, are given the error handler.
 */
#include "game/app/QXResourceRegistrar.h"

#include "animation/behaviour/ZKHavokAnimationLoader.h"
#include "animation/behaviour/ZKHavokAnimationResource.h"
#include "animation/behaviour/ZKHavokCharacterDataLoader.h"
#include "animation/behaviour/ZKHavokCharacterDataResource.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/math/IZKErrorHandler.h"
#include "render/IZKRModel.h"
#include "render/particle/ZKRParticleSystemDesc.h"
#include "render/particle/ZKRParticleSystemDescLoader.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGHKXResourceLoader.h"
#include "render/scene/ZKGRenderModelLoader.h"
#include "resource/IZKUResourceManager.h"

void QXResourceRegistrar::Register(IZKUResourceManager& manager,
                                   ZKUPropertyMapLoaderMaster& loaderMaster) const
{
    mEngineRegistrar.Register(manager, loaderMaster);
    // The loader and the factory are made here and handed to the manager; the registrar keeps no
    // pointer to either. The same holds for the types below.
    manager.registerResourceType(ZKRParticleSystemDesc::getStaticResourceType(),
                                 new (ZKRParticleSystemDescLoader::kAllocBucket) ZKRParticleSystemDescLoader,
                                 new (ZKRParticleSystemDescLoader::kAllocBucket)
                                     ZKUTemplatedResourceFactory<ZKRParticleSystemDesc>);
    manager.registerResourceType(ZKHavokAnimationResource::getStaticResourceType(),
                                 new (ZKHavokAnimationLoader::kAllocBucket) ZKHavokAnimationLoader(mErrors),
                                 new (ZKHavokAnimationLoader::kAllocBucket)
                                     ZKUTemplatedResourceFactory<ZKHavokAnimationResource>);
    manager.registerResourceType(ZKHavokCharacterDataResource::getStaticResourceType(),
                                 new (ZKHavokCharacterDataLoader::kAllocBucket) ZKHavokCharacterDataLoader(mErrors),
                                 new (ZKHavokCharacterDataLoader::kAllocBucket)
                                     ZKUTemplatedResourceFactory<ZKHavokCharacterDataResource>);
    manager.registerResourceType(ZKGHKXResource::getStaticResourceType(),
                                 new (kAllocBucketGeneral) ZKGHKXResourceLoader(mErrors),
                                 new (kAllocBucketGeneral) ZKUTemplatedResourceFactory<ZKGHKXResource>);
    // Both pointers stay null until their setters are called, and the loader below takes the two
    // services by reference, so neither may be null when it is made. One missing service is enough
    // to leave render models out. As this is the last registration, returning here leaves the
    // types above registered. A service set after this call has no effect on it.
    if (mpBoundsLoader == nullptr || mpModifiers == nullptr)
    {
        mErrors.report("Render models are not registered: there is no bounding-volumes loader or mesh "
                       "modifier factory.");
        return;
    }
    manager.registerResourceType(IZKRModel::getStaticResourceType(),
                                 new (ZKGRenderModelLoader::kAllocBucket)
                                     ZKGRenderModelLoader(*mpBoundsLoader, *mpModifiers, mExtractor, mErrors),
                                 new (ZKGRenderModelLoader::kAllocBucket)
                                     ZKUTemplatedResourceFactory<IZKRModel>);
}

void QXResourceRegistrar::Unregister() const
{
    // Register is const and leaves no state of its own in this object, so the call only goes on to
    // the engine's registrar.
    mEngineRegistrar.Unregister();
}
