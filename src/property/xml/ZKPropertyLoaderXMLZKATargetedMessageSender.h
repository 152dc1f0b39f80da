#pragma once
#include "property/xml/ZKPropertyLoaderXMLZKAMessageSender.h"

// "TargetedMessageSender": as "MessageSender", sending to the operated map's "GUID".
class ZKPropertyLoaderXMLZKATargetedMessageSender : public ZKPropertyLoaderXMLZKAMessageSender
{
public:
    using ZKPropertyLoaderXMLZKAMessageSender::ZKPropertyLoaderXMLZKAMessageSender;

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
