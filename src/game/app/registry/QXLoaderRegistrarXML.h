#pragma once
#include "property/xml/ZKBasicTypesLoaderRegistrarXML.h"

class IZKSettingManager;
class IZKUTimekeeper;
class IZKUResourceManager;
class ZKUXMLPropertyLoaderManager;

// The engine's basic XML loaders first, then the game's: entity handles, referenced files,
// entity-operator lists, interactables, buttons, textures, resources, the enumerations written by
// name, input modes, lists, body-part tables, throw responses and object dispensers. The loader manager owns what is registered.
class QXLoaderRegistrarXML
{
public:
    QXLoaderRegistrarXML(ZKUXMLPropertyLoaderManager& loaders, IZKUResourceManager& resources,
                         IZKUMessageHandler& handler, IZKUMessageFactory& messages,
                         ZKPropertyMapFactory const& maps, IZKSettingManager& settings,
                         IZKPropertyMapPredicateFactory const& predicates, IZKURandom const& random,
                         IZKUGUIDGenerator& guids, IZKUTimekeeper const& time);
    virtual ~QXLoaderRegistrarXML() = default;
    QXLoaderRegistrarXML(QXLoaderRegistrarXML const&) = delete;
    QXLoaderRegistrarXML& operator=(QXLoaderRegistrarXML const&) = delete;

    void Register() const;

private:
    ZKBasicTypesLoaderRegistrarXML mBasicTypes;
    ZKUXMLPropertyLoaderManager& mLoaders;
    IZKUResourceManager& mResources;
    IZKUMessageHandler& mHandler;
    IZKSettingManager& mSettings;
    IZKURandom const& mRandom;
    IZKUTimekeeper const& mTime;
};
