#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

// "PropCopier": each child element names a key to fill; its "sourceKey" names the key read from,
// the element name again when missing or empty.
class ZKPropertyLoaderXMLSelectPropertyCopier : public IZKPropertyLoaderXML
{
public:
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
