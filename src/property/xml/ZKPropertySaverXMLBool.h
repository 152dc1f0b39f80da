/*
 * Declares a stateless saver that turns one bool into one attribute.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = "true" or "false".
class ZKPropertySaverXMLBool : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
