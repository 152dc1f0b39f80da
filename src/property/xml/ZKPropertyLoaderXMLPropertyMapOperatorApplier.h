#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKPropertyMapLoaderXML;

// "PropertyMapOperatorApplier": the children are a map whose "PropertyKey" names the key of the operator to
// run (the empty key when absent).
class ZKPropertyLoaderXMLPropertyMapOperatorApplier : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLPropertyMapOperatorApplier(ZKPropertyMapLoaderXML& maps) : mMaps(maps) {}

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    ZKPropertyMapLoaderXML& mMaps;
};
