#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the token's text in 8 bits.
class ZKPropertySaverXMLUnicodeStringToken : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
