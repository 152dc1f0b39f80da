/*
 * Stateless saver that keeps both components together in one node attribute.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the two components.
class ZKPropertySaverXMLVector2 : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
