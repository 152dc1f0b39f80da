/*
 * Declares a stateless saver that turns one int into one attribute.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the number.
class ZKPropertySaverXMLInt : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
