#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "JVRBodyPartTranslationTableSmPtr": one unnamed "propertymap" child per translation, in range
// order, holding "BodyPart", "BodyRegion", "MaxIndex" and "MinIndex".
class JVRBodyPartTranslationTableSaverXML : public IZKPropertySaverXML
{
public:
    explicit JVRBodyPartTranslationTableSaverXML(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
