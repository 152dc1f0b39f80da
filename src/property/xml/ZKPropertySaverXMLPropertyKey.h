/*
 * Declares a stateless saver that writes a property key as one attribute.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the key's text.
class ZKPropertySaverXMLPropertyKey : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
