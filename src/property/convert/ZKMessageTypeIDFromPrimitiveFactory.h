#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

// From the message type name: the type's id; 0 for a name no message type has.
class ZKMessageTypeIDFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;
};
