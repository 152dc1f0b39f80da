#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "EntityOperatorList": one element "G" per operator, in order, in the operator's own type's form.
class ZKPropertySaverXMLEntityOperatorList : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLEntityOperatorList(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
