/*
 * Produces a particle-system description by one of two routes that meet in describe. One load
 * parses an open file itself, the other asks the resource manager for the XML resource of the same
 * name. Either way, failing to get a document is reported and gives null before a description is
 * made.
 */
#include "render/particle/ZKRParticleSystemDescLoader.h"

#include "core/file/IZKUResourceFactory.h"
#include "core/file/ZKUXMLResource.h"
#include "render/particle/ZKRParticleErrors.h"
#include "render/particle/ZKRParticleSystemDesc.h"
#include "resource/IZKUResourceManager.h"

#include <string>

ZKURefCountedConstPtr<IZKUResource> ZKRParticleSystemDescLoader::load(ZKUResourceName const& name,
                                                                      IZKUSynchronousFile& file,
                                                                      IZKUResourceFactory& factory,
                                                                      IZKUResourceManager const& manager,
                                                                      eAllocBucket) const
{
    // A local resource: the document lives only until this call returns, so describe has to finish
    // reading it by then.
    ZKUXMLResource xml(name);
    if (!xml.read(file))
    {
        std::string const text = "Particle system " + ZKRParticleErrors::narrow(name) + ": the file is no XML.";
        ZKRParticleErrors::report(text.c_str());
        return nullptr;
    }
    return describe(name, xml.getDocument(), factory, manager);
}

ZKURefCountedConstPtr<IZKUResource> ZKRParticleSystemDescLoader::load(ZKUResourceName const& name,
                                                                      ZKUnicodeString const&, IZKUFileSystem&,
                                                                      IZKUResourceFactory& factory,
                                                                      IZKUResourceManager const& manager,
                                                                      IZKUFileSystemDrive*) const
{
    // This pointer holds the XML resource while describe walks its nodes.
    ZKURefCountedConstPtr<ZKUXMLResource> const xml =
        manager.loadTypedConst<ZKUXMLResource>(name, true, ZKUXMLResource::getStaticResourceType());
    if (xml == nullptr)
    {
        std::string const text = "Particle system " + ZKRParticleErrors::narrow(name) + ": there is no XML file of that name.";
        ZKRParticleErrors::report(text.c_str());
        return nullptr;
    }
    return describe(name, xml->getDocument(), factory, manager);
}

ZKURefCountedConstPtr<IZKUResource> ZKRParticleSystemDescLoader::describe(ZKUResourceName const& name,
                                                                          ZKUXMLNode const& document,
                                                                          IZKUResourceFactory& factory,
                                                                          IZKUResourceManager const& manager) const
{
    ZKURefCountedPtr<ZKRParticleSystemDesc> const description =
        factory.createTyped<ZKRParticleSystemDesc>(name, getAllocBucket());
    // Null from the factory passes straight through to the caller. Elements that fail to load do
    // not make the result null; the description just has fewer simulators, possibly none.
    if (description != nullptr)
    {
        description->loadFromXML(&document, manager);
    }
    // The returned pointer is built before description is destroyed, so the object is referenced
    // throughout the return.
    return description.get();
}
