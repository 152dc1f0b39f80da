#pragma once
#include "property/convert/ZKPropMapMessageSenderFromPrimitiveFactory.h"

// "TargetedPropertyMapMessageSender": as "PropertyMapMessageSender", sending to the entity whose
// id the operated map holds under the inner map's "PropertyKey" ("GUID" when absent).
class ZKTargetedPropertyMapMessageSenderFromPrimitiveFactory
    : public ZKPropMapMessageSenderFromPrimitiveFactory
{
public:
    using ZKPropMapMessageSenderFromPrimitiveFactory::ZKPropMapMessageSenderFromPrimitiveFactory;

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
