#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertyMapSaverXML;

// "MessageSender" and "TargetedMessageSender": one "Message" element "msg" per message, in order;
// the element's own type tells the two apart.
class ZKPropertySaverXMLMessageSender : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLMessageSender(ZKPropertyMapSaverXML& saver) : mSaver(saver) {}

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertyMapSaverXML& mSaver;
};
