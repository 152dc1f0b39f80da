#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the resource name in 8 bits, as stored.
class ZKPropertySaverXMLResource : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
