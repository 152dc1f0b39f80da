#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "ObjectDispenser": the dispenser's configuration, written as the element's children; a value
// holding no dispenser writes none.
class QXPropertySaverXMLObjectDispenser : public IZKPropertySaverXML
{
public:
    explicit QXPropertySaverXMLObjectDispenser(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
