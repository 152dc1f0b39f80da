/*
 * Wires up one long-lived set of loaders whose parts hold on to each other, and turns raw bytes
 * into a property map through them. Construction first points process-wide singletons at members,
 * then assigns message types, then registers loaders and savers, so it must finish before a map is
 * loaded, and the object must outlive later loads. The XML allocator is only a member here: a
 * caller installs it with a ZKUXMLAllocatorSingletonSetter before calling loadFuzzedXMLMap.
 */
#pragma once
// The XML property loaders with the engine's registrars (plain values, vectors, pairs, messages,
// operators and message senders) and the game's own types, and the map saver, made once for the
// XML fuzz targets. The messages "Ping" (plain) and "Pong" (property map) exist. XML references and
// textures name nothing that exists; reports go nowhere.
#include "core/file/IZKUFileSystem.h"
#include "core/file/ZKAInMemoryByteStream.h"
#include "core/math/ZKDefaultErrorHandler.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "core/message/ZKUMessageFactory.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "core/platform/SALWii.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "game/setting/IZKSettingManager.h"
#include "logic/IZKPropertyMapPredicateFactory.h"
#include "property/cache/IZKArchetypeExpander.h"
#include "property/cache/IZKArchetypeExpanderFactory.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPooledPropertyMapAllocator.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarBinary.h"
#include "property/xml/ZKBasicTypesLoaderRegistrarXML.h"
#include "property/xml/ZKBasicTypesSaverRegistrarBinaryAsXML.h"
#include "property/xml/ZKBasicTypesSaverRegistrarXML.h"
#include "property/xml/ZKPropertyLoaderXMLEntityHandle.h"
#include "property/xml/ZKPropertyLoaderXMLIALButton.h"
#include "property/xml/ZKPropertyLoaderXMLPropertyFromXML.h"
#include "property/xml/ZKPropertyLoaderXMLResource.h"
#include "property/xml/ZKPropertyLoaderXMLTexture.h"
#include "property/xml/ZKPropertyMapSaverXML.h"
#include "property/xml/ZKUBinaryPropertyLoaderManager.h"
#include "property/xml/ZKUPropertyMapLoadSerializerXML.h"
#include "property/xml/ZKUPropertyMapSaveSerializerXML.h"
#include "property/xml/ZKUXMLPropertyLoaderManager.h"
#include "support/NullResourceManager.h"
#include "support/OfflinePropertyServices.h"

#include <cstdint>
#include <vector>

// Stands in for the setting manager that the entity handle loader asks for. The two answers agree:
// there is no setting, and asking for it gives null.
class NoSetting : public IZKSettingManager
{
public:
    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
};

// Every operator predicate passes.
class Always : public IZKPropertyMapPredicate
{
public:
    bool check(IZKPropertyMap&) override { return true; }
};

// Ignores the map that describes the predicate, so the operators' pass branch is taken whatever
// the input says.
class AlwaysPredicates : public IZKPropertyMapPredicateFactory
{
public:
    ZKURefCountedPtr<IZKPropertyMapPredicate> createPropertyMapPredicate(IZKPropertyMap&) const override
    {
        // A fresh object for each call, owned by the returned counted pointer.
        return new Always;
    }
};

// The loaders and the map saver, made once.
struct Environment
{
    // Members are built in the order they are declared, not in the order written here. keyTypes,
    // errors, resources and files therefore have to stay declared above the loaders and the saver
    // that take them.
    Environment()
        : binaryLoaders(keyTypes, errors), loaders(keyTypes, errors, &binaryLoaders),
          saver(keyTypes, resources, files, errors)
    {
        SAL::setInstance(&sal);
        // A raw pointer to a member, left in place with no destructor to clear it. An Environment
        // on the stack would leave it dangling, which is why a target makes one with new and keeps
        // it.
        IZKPropertyMapAllocator::sSingleton = &mapAllocator;
        ZKUMessageTypeManager* const types = ZKUMessageTypeManager::getMessageTypeManager();
        // Numbering starts at 7, so Ping takes 7 and Pong takes 8. The prototypes registered below
        // repeat those numbers, so a change to the start or to the order of the names must be made
        // there too.
        types->setNextTypeId(7);
        types->assignNextTypeId(ZKStringToken("Ping"));
        types->assignNextTypeId(ZKStringToken("Pong"));
        messages.registerMessagePrototype(7, new ZKUMessage(7));
        messages.registerMessagePrototype(8, new ZKPropertyMapMessage(8, nullptr));
        ZKBasicTypesLoaderRegistrarXML{loaders,
                                       resources,
                                       mapFactory,
                                       messages,
                                       bus,
                                       predicates,
                                       new PassThroughArchetypeExpanderFactory,
                                       random,
                                       guids,
                                       nullptr};
        ZKBasicTypesSaverRegistrarXML{saver, *types};
        // The game's own types whose loaders the engine has.
        loaders.registerLoader(kPropertyType_IALButtonEnum, new ZKPropertyLoaderXMLIALButton);
        loaders.registerLoader(kPropertyType_Resource, new ZKPropertyLoaderXMLResource);
        loaders.registerLoader(kPropertyType_Texture, new ZKPropertyLoaderXMLTexture(resources));
        loaders.registerLoader(kPropertyType_EntityHandle, new ZKPropertyLoaderXMLEntityHandle(settings));
        // This loader is handed the manager it is registered in, so a referenced file is read with
        // the same set of loaders.
        loaders.registerLoader(kPropertyType_XMLRef,
                               new ZKPropertyLoaderXMLPropertyFromXML(resources, loaders));
        // The XML loaders have held a pointer to binaryLoaders since construction; it is filled
        // here, before the first load.
        ZKBasicTypesLoaderRegistrarBinary{binaryLoaders};
        ZKBasicTypesSaverRegistrarBinaryAsXML{saver};
    }

    SALWii sal;
    ZKUXMLPoolAllocator<8, 1, 1, 2, 8, 16> xmlAllocator;
    ZKPooledPropertyMapAllocator<4> mapAllocator;
    ZKDefaultErrorHandler errors;
    ZKPropertyKeyToTypeMap keyTypes;
    NullResourceManager resources;
    NullFileSystem files;
    NoSetting settings;
    ZKPropertyMapFactory mapFactory;
    ZKUMessageManager bus;
    ZKUMessageFactory messages;
    AlwaysPredicates predicates;
    ZKURandom random;
    ZKUGUIDGenerator guids{0};
    // Has to come before loaders, which takes its address.
    ZKUBinaryPropertyLoaderManager binaryLoaders;
    ZKUXMLPropertyLoaderManager loaders;
    ZKPropertyMapSaverXML saver;
};

// Loads bytes as an XML property file; null when they hold none.
inline ZKURefCountedPtr<IZKPropertyMap> loadFuzzedXMLMap(Environment& environment, std::uint8_t const* data,
                                                         std::size_t size)
{
    // A copy of exactly size bytes. It is declared before the stream that reads it, so it is
    // destroyed after it.
    std::vector<unsigned char> bytes(data, data + size);
    ZKAInMemoryByteStream file(bytes.data(), static_cast<unsigned int>(bytes.size()));
    return ZKURefCountedPtr<IZKPropertyMap>(
        ZKUPropertyMapLoadSerializerXML(environment.loaders)
            .loadMap(file, ZKUResourceName(u"fuzz"), kAllocBucketGeneral));
}
