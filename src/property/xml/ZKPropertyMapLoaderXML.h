#pragma once
#include "core/string/ZKUnicodeString.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKArchetypeExpander;
class IZKPropertyMap;
class ZKPropertyMapFactory;
class ZKUResourceName;
class ZKUResourceNameCollector;
class ZKUXMLPropertyLoaderManager;

// Reads property maps from XML: every child of a map's element is a property, loaded by the loader
// of its "type". The loader of the type "propertymap", so nested maps come through it too.
class ZKPropertyMapLoaderXML : public IZKPropertyLoaderXML
{
public:
    // Takes the expander over. With a collector, the files that XML references name are gathered.
    ZKPropertyMapLoaderXML(ZKPropertyMapFactory const& factory, ZKUXMLPropertyLoaderManager const& loaders,
                           IZKArchetypeExpander* expander, ZKUResourceNameCollector* collector);
    ~ZKPropertyMapLoaderXML() override;
    ZKPropertyMapLoaderXML(ZKPropertyMapLoaderXML const&) = delete;
    ZKPropertyMapLoaderXML& operator=(ZKPropertyMapLoaderXML const&) = delete;

    // A new map of the node's properties, archetypes expanded; no reference taken yet. Null when
    // no map could be made.
    IZKPropertyMap* loadPropertyMap(ZKUXMLNode const& node, eAllocBucket bucket);
    IZKPropertyMap* loadPropertyMap(ZKUResourceName const& name, ZKUXMLNode const& node, eAllocBucket bucket);
    // Adds the node's properties to map. A property that cannot be loaded is skipped; a key met
    // twice is reported and keeps the later value.
    void loadPropertyMap(IZKPropertyMap& map, ZKUXMLNode const& node, eAllocBucket bucket);
    // The nested map as a property value.
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

    // 1 + every node below.
    unsigned long countDescendents(ZKUXMLNode const& node) const;
    // False when the node gives no property. fileName receives the file an XML reference names.
    bool loadSingleProperty(ZKUXMLNode const& node, ZKPropertyKey& key, ZKPropertyValue*& value,
                            ZKUnicodeString& fileName, eAllocBucket bucket);

private:
    // Loads the node into map (null: none could be made) and expands its archetypes.
    IZKPropertyMap* fillAndExpand(IZKPropertyMap* map, ZKUResourceName const& name, ZKUXMLNode const& node,
                                  eAllocBucket bucket);

    ZKUXMLPropertyLoaderManager const& mLoaders;
    ZKPropertyMapFactory const& mFactory;
    IZKArchetypeExpander* mpExpander;
    ZKUResourceNameCollector* mpCollector;
};
