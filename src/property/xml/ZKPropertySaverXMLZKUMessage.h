#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;
class ZKUMessage;

// "Message": the properties the message writes of itself (its "type"), as the element's children.
class ZKPropertySaverXMLZKUMessage : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLZKUMessage(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
    void saveMessage(ZKUMessage const& message, ZKUXMLNode& node);
    ZKPropertyMapSaverXML& getMapSaver() const { return mSaver; }

private:
    ZKPropertyMapSaverXML& mSaver;
};
