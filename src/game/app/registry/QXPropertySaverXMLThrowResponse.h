#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "ThrowResponse": only the kind is written, as the one child "ThrowResponseType"; a value holding
// no response writes no child.
class QXPropertySaverXMLThrowResponse : public IZKPropertySaverXML
{
public:
    explicit QXPropertySaverXMLThrowResponse(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
