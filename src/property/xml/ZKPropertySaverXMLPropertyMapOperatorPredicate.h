#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "PropertyMapOperatorPredicate": the description the operator was loaded from, unchanged.
class ZKPropertySaverXMLPropertyMapOperatorPredicate : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLPropertyMapOperatorPredicate(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
