#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "val" = the texture's resource name without its extension; nothing for no texture.
class ZKPropertySaverXMLTexture : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
