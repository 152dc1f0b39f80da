#pragma once
#include "property/xml/ZKPropertyLoaderXMLPropMapPropMapMessageSender.h"

// "TargetedPropertyMapMessageSender": as "PropertyMapMessageSender", plus "PropertyKey", the key of
// the operated map that holds the target's id ("GUID" when absent).
class ZKPropertyLoaderXMLTargetedPropertyMapMessageSender
    : public ZKPropertyLoaderXMLPropMapPropMapMessageSender
{
public:
    using ZKPropertyLoaderXMLPropMapPropMapMessageSender::ZKPropertyLoaderXMLPropMapPropMapMessageSender;

    ZKPropertyValue* loadProperty(ZKUXMLNode const& node, eAllocBucket bucket) override;
};
