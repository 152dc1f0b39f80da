#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "PropertyMapOperator": written by the saver of the operator's concrete type, under that type's
// name, so that it reads back as that type.
class ZKPropertySaverXMLPropertyMapOperator : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLPropertyMapOperator(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
