/*
 * Declares a saver that passes a setter's description on to the map saver.
 */
#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "PropertySetter": the setter's description as the children.
class ZKPropertySaverXMLPropertySetter : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLPropertySetter(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    // Not owned; it has to live as long as this object.
    ZKPropertyMapSaverXML& mSaver;
};
