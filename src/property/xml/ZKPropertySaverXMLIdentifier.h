/*
 * Declares a stateless saver that writes an identifier as one attribute.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the identifier's text.
class ZKPropertySaverXMLIdentifier : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
