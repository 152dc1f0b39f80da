#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKPropertyMapLoaderXML;

// "PropertySetter": the children are the setter's description, kept whole.
class ZKPropertyLoaderXMLPropertySetter : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLPropertySetter(ZKPropertyMapLoaderXML& maps) : mMaps(maps) {}

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKPropertyMapLoaderXML& mMaps;
};
