#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the numbers; empty for an empty list.
class ZKPropertySaverXMLFloatList : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
