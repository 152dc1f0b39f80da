#pragma once
#include "property/convert/ZKAMessageSender.h"
#include "property/xml/IZKPropertyLoaderXML.h"

class IZKUMessageHandler;
class ZKPropertyLoaderXMLZKUMessage;

// "MessageSender": each child is one message in the form of a "Message" property; the sender
// sends them in file order. Children that make no message are left out.
class ZKPropertyLoaderXMLZKAMessageSender : public IZKPropertyLoaderXML
{
public:
    ZKPropertyLoaderXMLZKAMessageSender(IZKUMessageHandler& handler, ZKPropertyLoaderXMLZKUMessage& messages)
        : mHandler(handler), mMessages(messages)
    {
    }

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;

protected:
    using Sender = ZKAMessageSender<static_cast<eAllocBucket>(13)>;

    // Fills sender from the node's children and returns it as an operator value; null (sender
    // deleted) without memory.
    ZKPropertyValue* fill(Sender* sender, ZKUXMLNode const& node, eAllocBucket bucket) const;
    IZKUMessageHandler& getHandler() const { return mHandler; }

private:
    IZKUMessageHandler& mHandler;
    ZKPropertyLoaderXMLZKUMessage& mMessages;
};
