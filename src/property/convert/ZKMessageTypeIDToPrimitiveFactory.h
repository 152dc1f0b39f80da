#pragma once
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"

class IZKErrorHandler;

// To primitive: the name of the message type with the value's id, as binary files store it. An id
// no message type has gives no value and is reported.
class ZKMessageTypeIDToPrimitiveFactory final : public IZKPropertyValueToPrimitiveFactory
{
public:
    explicit ZKMessageTypeIDToPrimitiveFactory(IZKErrorHandler& errors) : mErrors(errors) {}

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    IZKErrorHandler& mErrors;
};
