/*
 * Gives the resource manager a loader and a factory for each of three types, then makes that
 * manager the one messages sent from files load through. Unregister undoes only this last step;
 * the types stay registered with the manager.
 */
#include "resource/ZKAResourceRegistrar.h"

#include "core/file/ZKRawResource.h"
#include "core/file/ZKRawResourceLoader.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/file/ZKUXMLResource.h"
#include "core/file/ZKUXMLResourceLoader.h"
#include "core/message/ZKUMessageSendFromFile.h"
#include "property/value/ZKPropertyMapByAllocBucket.h"
#include "property/xml/ZKPropertyMapResourceLoader.h"
#include "resource/IZKUResourceManager.h"

void ZKAResourceRegistrar::Register(IZKUResourceManager& manager,
                                    ZKUPropertyMapLoaderMaster& loaderMaster) const
{
    manager.registerResourceType(kResourceTypeXml, new (kAllocBucketGeneral) ZKUXMLResourceLoader,
                                 new (kAllocBucketGeneral) ZKUTemplatedResourceFactory<ZKUXMLResource>);
    manager.registerResourceType(kResourceTypeRaw, new (kAllocBucketGeneral) ZKRawResourceLoader,
                                 new (kAllocBucketGeneral) ZKUTemplatedResourceFactory<ZKRawResource>);
    manager.registerResourceType(IZKPropertyMap::getStaticResourceType(),
                                 new (kAllocBucketGeneral)
                                     ZKPropertyMapResourceLoader(loaderMaster, kAllocBucketGeneral),
                                 new (kAllocBucketGeneral) ZKUTemplatedResourceFactory<ZKPropertyMap>);
    // Set through a static function, not per registrar, so registering with a second manager
    // replaces the first one here.
    ZKUMessageSendFromFile::setResourceManager(&manager);
}

void ZKAResourceRegistrar::Unregister() const
{
    // Has to happen while the manager still exists, so that message loading is not left pointing
    // at a destroyed one.
    ZKUMessageSendFromFile::setResourceManager(nullptr);
}
