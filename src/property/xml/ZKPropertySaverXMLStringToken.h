/*
 * Stateless saver that keeps a token property as one node attribute.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the token's text.
class ZKPropertySaverXMLStringToken : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
