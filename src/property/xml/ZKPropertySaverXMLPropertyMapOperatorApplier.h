#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "PropertyMapOperatorApplier": a map of "PropertyKey", the applier's key, as the children.
class ZKPropertySaverXMLPropertyMapOperatorApplier : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLPropertyMapOperatorApplier(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
