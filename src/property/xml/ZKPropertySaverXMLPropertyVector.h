#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "propertyvector": one unnamed element per element, in order, each in its own type's form; an
// element read from a referenced file is written as a reference to it. Elements whose type has no
// saver are left out.
class ZKPropertySaverXMLPropertyVector : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLPropertyVector(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
