#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertySaverXMLPropMapPropMapMessageSender;

// "TargetedPropertyMapMessageSender": as "PropertyMapMessageSender", plus "PropertyKey" when the
// target key is not "GUID".
class ZKPropertySaverXMLTargetedPropertyMapMessageSender : public IZKPropertySaverXML
{
public:
    explicit ZKPropertySaverXMLTargetedPropertyMapMessageSender(
        ZKPropertySaverXMLPropMapPropMapMessageSender& senders)
        : mSenders(senders)
    {
    }

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKPropertySaverXMLPropMapPropMapMessageSender& mSenders;
};
