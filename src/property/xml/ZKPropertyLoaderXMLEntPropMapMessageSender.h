#pragma once
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKUMessageFactory;
class IZKUMessageHandler;
class ZKPropertyLoaderXMLZKUMessage;

// "EntPropMessageSender": the message child (a "msg" element, or a "Property" of type "Message",
// in the message factory's XML form) is the property-map message to send, and the element names
// under "propKeys" are the keys to fill from each entity.
class ZKPropertyLoaderXMLEntPropMapMessageSender : public IZKPropertyLoaderXML
{
public:
    ZKPropertyLoaderXMLEntPropMapMessageSender(IZKUMessageHandler& handler, IZKUMessageFactory& factory,
                                               ZKPropertyLoaderXMLZKUMessage& messages)
        : mHandler(handler), mFactory(factory), mMessages(messages)
    {
    }

    // A message child that makes no property-map message leaves the sender without one.
    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

private:
    IZKUMessageHandler& mHandler;
    IZKUMessageFactory& mFactory;
    ZKPropertyLoaderXMLZKUMessage& mMessages;
};
