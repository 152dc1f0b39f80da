/*
 * Stateless saver that keeps a string property as one node attribute.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the text.
class ZKPropertySaverXMLString : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
