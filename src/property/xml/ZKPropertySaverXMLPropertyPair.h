#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "propertypair": the "Key" element, then the "Value" element, each in its own type's form.
class ZKPropertySaverXMLPropertyPair : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLPropertyPair(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
