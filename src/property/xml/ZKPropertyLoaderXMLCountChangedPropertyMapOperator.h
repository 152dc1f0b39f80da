/*
 * Declares a loader whose only state is a reference to the map loader it reads children with.
 */
#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class ZKPropertyMapLoaderXML;

// "CountChangedOperator": the children are the operator's description, kept whole.
class ZKPropertyLoaderXMLCountChangedPropertyMapOperator : public IZKPropertyLoaderXML
{
public:
    explicit ZKPropertyLoaderXMLCountChangedPropertyMapOperator(ZKPropertyMapLoaderXML& maps) : mMaps(maps) {}

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    // Held by reference, so the map loader must outlive this object.
    ZKPropertyMapLoaderXML& mMaps;
};
