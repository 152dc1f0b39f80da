#pragma once
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKPropertyType.h"
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKUXMLPropertyLoaderManager;

// "propertypair": the children named "Key" and "Value", in either order, each a whole property
// element. A side that is missing or cannot be loaded is null.
class ZKPropertyLoaderXMLPropertyPair : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLPropertyPair(ZKUXMLPropertyLoaderManager& loaders);

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
    // The value of a child property element (null for none) with its declared type in type.
    ZKPropertyValue* loadPropertyFromNode(ZKUXMLNode const* node, ZKPropertyType* type,
                                          eAllocBucket bucket) const;
    // The first child whose "name" is name, or null.
    static ZKUXMLNode const* getXMLNodePropertyName(ZKUXMLNode const* parent, ZKStringToken const& name);

private:
    ZKUXMLPropertyLoaderManager& mLoaders;
    ZKStringToken mKeyName;
    ZKStringToken mValueName;
};
