#pragma once

class IZKArchetypeExpanderFactory;
class IZKPropertyMapPredicateFactory;
class IZKUGUIDGenerator;
class IZKUMessageFactory;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKURandom;
class ZKPropertyMapFactory;
class ZKUResourceNameCollector;
class ZKUXMLPropertyLoaderManager;

// Registers the engine's XML loaders of the basic, container, message and operator types, wiring
// the shared map, vector and message loaders together, and publishes the map loader for
// property-map messages. The registry owns what is registered.
class ZKBasicTypesLoaderRegistrarXML
{
public:
    // Takes the expander factory over (it must not be null). The collector may be null.
    ZKBasicTypesLoaderRegistrarXML(ZKUXMLPropertyLoaderManager& loaders, IZKUResourceManager& resources,
                                   ZKPropertyMapFactory const& maps, IZKUMessageFactory& messages,
                                   IZKUMessageHandler& handler,
                                   IZKPropertyMapPredicateFactory const& predicates,
                                   IZKArchetypeExpanderFactory* expanders, IZKURandom const& random,
                                   IZKUGUIDGenerator& guids, ZKUResourceNameCollector* collector);
    virtual ~ZKBasicTypesLoaderRegistrarXML();
    ZKBasicTypesLoaderRegistrarXML(ZKBasicTypesLoaderRegistrarXML const&) = delete;
    ZKBasicTypesLoaderRegistrarXML& operator=(ZKBasicTypesLoaderRegistrarXML const&) = delete;

    void Register() const;

private:
    ZKUXMLPropertyLoaderManager& mLoaders;
    IZKUResourceManager& mResources;
    ZKPropertyMapFactory const& mMaps;
    IZKUMessageFactory& mMessages;
    IZKUMessageHandler& mHandler;
    IZKPropertyMapPredicateFactory const& mPredicates;
    IZKArchetypeExpanderFactory* mpExpanders;
    IZKURandom const& mRandom;
    IZKUGUIDGenerator& mGuids;
    ZKUResourceNameCollector* mpCollector;
};
