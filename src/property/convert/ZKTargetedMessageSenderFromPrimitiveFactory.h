#pragma once
#include "property/convert/ZKMessageSenderFromPrimitiveFactory.h"

// "TargetedMessageSender": as "MessageSender", sending to the operated map's "GUID".
class ZKTargetedMessageSenderFromPrimitiveFactory : public ZKMessageSenderFromPrimitiveFactory
{
public:
    using ZKMessageSenderFromPrimitiveFactory::ZKMessageSenderFromPrimitiveFactory;

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
