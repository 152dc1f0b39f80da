#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the number with six decimals.
class ZKPropertySaverXMLFloat : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
