#pragma once
#include "property/xml/IZKPropertySaverXML.h"

// "PropCopier": one element per entry, named by the key to fill, with "sourceKey" only where the
// source key differs.
class ZKPropertySaverXMLSelectPropertyCopier : public IZKPropertySaverXML
{
public:
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
};
