#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "Interactable": one "propertymap" element named "response" per response, in order.
class ZKInteractableEntityPropertySaverXML : public IZKPropertySaverXML
{
public:
    explicit ZKInteractableEntityPropertySaverXML(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
