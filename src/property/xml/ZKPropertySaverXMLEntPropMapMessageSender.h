#pragma once
#include "property/xml/IZKPropertySaverXML.h"

class ZKPropertySaverXMLZKUMessage;
class ZKUIMessageTypeIDFinder;

// "EntPropMessageSender": the message as a "msg" element in the message factory's XML form (its
// type's name in "type", its map as children), then "propKeys" with one empty element per key to
// fill, in order.
class ZKPropertySaverXMLEntPropMapMessageSender : public IZKPropertySaverXML
{
public:
    ZKPropertySaverXMLEntPropMapMessageSender(ZKUIMessageTypeIDFinder& types,
                                              ZKPropertySaverXMLZKUMessage& messages)
        : mTypes(types), mMessages(messages)
    {
    }

    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;

private:
    ZKUIMessageTypeIDFinder& mTypes;
    ZKPropertySaverXMLZKUMessage& mMessages;
};
