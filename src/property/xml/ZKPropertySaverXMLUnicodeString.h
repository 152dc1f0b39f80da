#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the text in 8 bits.
class ZKPropertySaverXMLUnicodeString : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
