#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the 16 elements of the transform in column order.
class ZKPropertySaverXMLZKUTransform : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
