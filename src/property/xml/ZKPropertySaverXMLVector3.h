/*
 * Stateless saver that keeps all three components together in one node attribute.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the three components.
class ZKPropertySaverXMLVector3 : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
