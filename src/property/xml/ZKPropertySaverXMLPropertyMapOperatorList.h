#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// The operator lists: one unnamed element per operator, in order, in the operator's own type's
// form.
class ZKPropertySaverXMLPropertyMapOperatorList : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLPropertyMapOperatorList(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
